// accelgen, the hotkey compiler: accelgen <infile> <outfile>
#include "accelgen/beep.h"
#include "accelgen/compiler.h"

#include <cstdio>
#include <string>
#include <vector>

// Flushes the messages before returning, and passes the exit code of runAccelgen through
// unchanged; argv[0] is left out of the arguments.
int main(int argc, char **argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    const int code = runAccelgen(args, stdout, terminalBeep);
    std::fflush(stdout);
    return code;
}
