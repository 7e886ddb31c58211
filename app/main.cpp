#include "app/mainwindow.h"
#include "testmode/web/viewerenvironment.h"
#include "testmode/web/webviewer.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    prepareViewerEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellix"));
    QApplication::setOrganizationName(QStringLiteral("Vellix"));

    MainWindow window(QApplication::arguments().mid(1));
    window.app().viewerLibrary = WebViewer::library();
    QObject::connect(&window, &MainWindow::ended, &app, &QApplication::quit, Qt::QueuedConnection);
    window.showAsStored();
    return app.exec();
}
