// The functions macros call to drive the editor, made known to the REXX
// interpreter for every macro this program runs.
#pragma once

// Once at start-up, before the first macro; deregistered at the very end.
void registerMacroFunctions();
void deregisterMacroFunctions();
