// The program's main flow.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Exit codes of accelgen.
enum AccelgenExit : int {
    kExitOk = 0,
    kExitUsage = 1,       // fewer than two arguments
    kExitInput = 2,       // the input file cannot be opened for reading
    kExitOutput = 3,      // the output file cannot be opened for writing, or a write to it fails
    kExitDefinitions = 4, // KEYS.DEF cannot be opened, or a definition names no known command
};

// Runs accelgen with its arguments (the program name not included): reads
// KEYS.DEF from the current directory, translates the input file named by
// the first argument into the output file named by the second. Messages go
// to `out`; `beep` is called for an unknown command. The output file is
// closed, with every record written so far, whichever way the run ends.
int runAccelgen(const std::vector<std::string> &args, std::FILE *out, const std::function<void()> &beep);
