// The functions macros call, by what they work on; each group lives in a file
// of its own and the table (macrofunctiontable.h) joins them.
#pragma once

#include "procs/macrofunction.h"

#include <vector>

// The output window, the status line and the version.
std::vector<MacroFunction> outputFunctions();
// Files: new, open, save, insert, rename, close, exit, and saving the options.
std::vector<MacroFunction> fileFunctions();
std::vector<MacroFunction> ringFunctions();
// Markup around and inside the selection.
std::vector<MacroFunction> markupFunctions();
// Search, positions, lines and the selection.
std::vector<MacroFunction> selectionFunctions();
// Changing the text, undo, the clipboard, the changed state, wrap and refresh.
std::vector<MacroFunction> editingFunctions();
