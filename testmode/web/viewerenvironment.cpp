#include "testmode/web/viewerenvironment.h"

#include "testmode/web/previewscheme.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <unistd.h>

void prepareViewerEnvironment()
{
    if (QCoreApplication::instance())
        qWarning("prepareViewerEnvironment() must run before the application object is made");

    // The sandbox needs an unprivileged user; a choice already made in the environment stands.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    registerPreviewScheme();
}
