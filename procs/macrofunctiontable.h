// All the functions macros call, and how one call is checked and run.
#pragma once

#include "procs/macrofunction.h"

#include <QByteArrayView>

#include <vector>

const std::vector<MacroFunction> &macroFunctions();
// Found by name in any letter case; null when there is none.
const MacroFunction *findMacroFunction(QByteArrayView name);

// On the editor's thread: a wrong argument count, or work on the current
// document when none is left, is refused; otherwise the work is done on the
// editor the macro runs in (null outside a run: refused).
MacroResult runMacroFunction(const MacroFunction &function, Ring *ring, const MacroCall &call);

// After a macro: what it may have left switched off (the refresh of the
// documents) is on again.
void endMacroRun(Ring &ring);
