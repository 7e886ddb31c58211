#include "app/applicationidentity.h"

#include <QApplication>

namespace {

QIcon builtInIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/vellix/icons/%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

QIcon applicationIcon()
{
    // The window's library is static: without this its resources would be
    // left out of the program.
    Q_INIT_RESOURCE(vellix);
    return QIcon::fromTheme(QStringLiteral("vellix"), builtInIcon());
}

void setApplicationIdentity()
{
    QApplication::setApplicationName(QStringLiteral("Vellix"));
    QApplication::setOrganizationName(QStringLiteral("Vellix"));
    QApplication::setApplicationVersion(QStringLiteral(VELLIX_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("vellix"));
    QApplication::setWindowIcon(applicationIcon());
}
