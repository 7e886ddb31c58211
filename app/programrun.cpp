#include "app/programrun.h"

#include "app/mainwindow.h"
#include "app/terminationsignals.h"

#include <QApplication>
#include <QSessionManager>

ProgramArguments::ProgramArguments(int argc, char *argv[])
{
    m_toolkitArgv[0] = argv[0];
    for (int i = 1; i < argc; ++i)
        m_files << QString::fromLocal8Bit(argv[i]);
}

int runProgram(MainWindow &window)
{
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &window, &MainWindow::endOnSignal);
    // Not quit(): that asks every window to close, and one that declines (the
    // output window only hides) would keep the program running without a document.
    QObject::connect(
        &window, &MainWindow::ended, qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    // A logout: the session may end the editor at any moment after this.
    // When nobody may be asked, it ends now as on a signal.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window, [&window](QSessionManager &manager) {
        const bool mayAsk = manager.allowsInteraction();
        window.keepUnsavedWork();
        if (mayAsk)
            manager.release();
        else
            window.endOnSignal();
    });
    window.showAsStored();
    return QApplication::exec();
}
