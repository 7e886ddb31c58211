#include "app/mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellix"));
    QApplication::setOrganizationName(QStringLiteral("Vellix"));

    MainWindow window(QApplication::arguments().mid(1));
    QObject::connect(&window, &MainWindow::ended, &app, &QApplication::quit, Qt::QueuedConnection);
    window.showAsStored();
    return app.exec();
}
