#include "app/applicationidentity.h"
#include "app/mainwindow.h"
#include "app/programrun.h"
#include "app/versionreport.h"
#include "procs/macrofunctions.h"
#include "testmode/web/viewerenvironment.h"
#include "testmode/web/webviewer.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

// The one option; every other argument starting with "-" is skipped.
bool wantsVersion(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // Without a window, so that it answers without a display too.
    if (wantsVersion(argc, argv)) {
        QCoreApplication app(argc, argv);
        std::fputs(versionReport().toLocal8Bit().constData(), stdout);
        return 0;
    }

    prepareViewerEnvironment();
    registerMacroFunctions();
    ProgramArguments arguments(argc, argv);
    QApplication app(arguments.toolkitArgc(), arguments.toolkitArgv());
    setApplicationIdentity();

    MainWindow window(arguments.files());
    window.setViewerLibrary(WebViewer::library());
    const int result = runProgram(window);
    deregisterMacroFunctions();
    return result;
}
