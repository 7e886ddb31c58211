// The editor from its first window to its exit status.
#pragma once

class MainWindow;

// Shows the window as it was stored and runs the event loop until the program
// ends: when its last document closes (also by a macro, once the macro is
// over) or on SIGTERM, SIGHUP or SIGINT, which take the ordinary way out.
// A desktop logout keeps the unsaved work in the recovery journals, and ends
// the editor as a signal does when the session does not let it ask.
// Returns the exit status.
int runProgram(MainWindow &window);
