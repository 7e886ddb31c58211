#include "app/mainwindow.h"
#include "procs/macrofunctions.h"
#include "testmode/web/viewerenvironment.h"
#include "testmode/web/webviewer.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    prepareViewerEnvironment();
    registerMacroFunctions();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellix"));
    QApplication::setOrganizationName(QStringLiteral("Vellix"));

    MainWindow window(QApplication::arguments().mid(1));
    window.app().viewerLibrary = WebViewer::library();
    QObject::connect(&window, &MainWindow::ended, &app, &QApplication::quit, Qt::QueuedConnection);
    window.showAsStored();
    const int result = app.exec();
    deregisterMacroFunctions();
    return result;
}
