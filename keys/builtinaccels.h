// The hotkey table the editor uses when no KEYS.INI is present.
#pragma once

#include "common/accel.h"

#include <vector>

const std::vector<ACCEL> &builtinAccelTable();
