// SIGHUP, SIGINT and SIGTERM as the program means them. The REXX interpreter
// takes them over when it starts, for its HALT condition, and its handler
// would run on a thread that knows nothing of the editor; yet a desktop ends
// the editor with SIGTERM or SIGHUP. So the program's handling is kept here:
// set by the program, and put back by the macro thread each time the
// interpreter may have replaced it. A macro is halted by a signal of its own
// instead (MacroRunner::halt).
#pragma once

#include <csignal>

struct ProgramSignalDispositions {
    struct sigaction actions[3]; // SIGHUP, SIGINT, SIGTERM
};

// Handles the three signals with handler from now on and keeps that as the
// program's handling; returns what they had before.
ProgramSignalDispositions setProgramSignalHandler(void (*handler)(int));
// Gives them these dispositions and keeps them as the program's.
void setProgramSignalDispositions(const ProgramSignalDispositions &dispositions);
// Notes the present dispositions as the program's, unless some are noted.
void noteProgramSignals();
// Puts the program's dispositions back.
void restoreProgramSignals();
