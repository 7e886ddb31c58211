#include "app/programrun.h"

#include "app/mainwindow.h"
#include "app/terminationsignals.h"

#include <QApplication>

int runProgram(MainWindow &window)
{
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &window, &MainWindow::endOnSignal);
    // Not quit(): that asks every window to close, and one that declines (the
    // output window only hides) would keep the program running without a document.
    QObject::connect(
        &window, &MainWindow::ended, qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    window.showAsStored();
    return QApplication::exec();
}
