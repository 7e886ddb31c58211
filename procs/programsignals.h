// The interpreter, when it starts, takes over SIGHUP, SIGINT and SIGTERM for
// its HALT condition. In this program those signals must keep their usual
// meaning (a desktop ends the editor with SIGTERM or SIGHUP), and the
// interpreter's handler would run on a thread that knows nothing of it. So
// the program's own dispositions are noted before the interpreter is first
// used and put back after each call that may replace them. A macro is
// halted by the editor's own signal instead (MacroRunner::halt).
#pragma once

// Notes the dispositions; the first call counts, later ones do nothing.
void noteProgramSignals();
// Puts the noted dispositions back.
void restoreProgramSignals();
