// The editor from its first window to its exit status.
#pragma once

#include <QStringList>

class MainWindow;

// The command line, split between the toolkit and the editor. The toolkit is
// given the program's name alone: the editor has no switches but --version
// and skips every other argument starting with "-", so none of the
// toolkit's own (-style NAME, -platform NAME ...) may take the file name
// after it or change the program. The object must outlive the application
// object made from toolkitArgc() and toolkitArgv().
class ProgramArguments {
public:
    ProgramArguments(int argc, char *argv[]);

    [[nodiscard]] int &toolkitArgc() { return m_toolkitArgc; }
    [[nodiscard]] char **toolkitArgv() { return m_toolkitArgv; }
    // Every argument after the program's name, as it was given.
    [[nodiscard]] const QStringList &files() const { return m_files; }

private:
    int m_toolkitArgc = 1;
    char *m_toolkitArgv[2] = {};
    QStringList m_files;
};

// Shows the window as it was stored and runs the event loop until the program
// ends: when its last document closes (also by a macro, once the macro is
// over) or on SIGTERM, SIGHUP or SIGINT, which take the ordinary way out.
// A desktop logout keeps the unsaved work in the recovery journals, and ends
// the editor as a signal does when the session does not let it ask.
// Returns the exit status.
int runProgram(MainWindow &window);
