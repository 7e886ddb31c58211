// The editor from its first window to its exit status.
#pragma once

class MainWindow;

// Shows the window as it was stored and runs the event loop until the program
// ends: when its last document closes (also by a macro, once the macro is
// over) or on SIGTERM, SIGHUP or SIGINT, which take the ordinary way out.
// Returns the exit status.
int runProgram(MainWindow &window);
