// The product's name and version as the editor shows it and macros read it.
#pragma once

inline constexpr char kProductName[] = "Vellix v0.96b";
