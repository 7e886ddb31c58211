#include "testmode/web/viewerpage.h"

#include <QUuid>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

ViewerPage::ViewerPage(QObject *parent)
    : QWebEnginePage(parent),
      m_linkMessage(QStringLiteral("vellix-link %1 ").arg(QUuid::createUuid().toString(QUuid::Id128)))
{
    // A link meant for a new window is activated all the same: there is only this one.
    connect(this, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest &request) { emit linkActivated(request.requestedUrl()); });
    watchLinksWithinDocument();
}

bool ViewerPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // A form sent, or the page sent elsewhere by a script or a refresh, goes
    // where a link would and by the same rules (local files only), never to
    // the web behind the viewer's back. The viewer's own loads come as typed.
    const bool pageLeaves = isMainFrame && (type == NavigationTypeFormSubmitted ||
                                            type == NavigationTypeRedirect || type == NavigationTypeOther);
    if (type == NavigationTypeLinkClicked || pageLeaves) {
        emit linkActivated(url);
        return false;
    }
    return true;
}

// A link to a place within the document shown never asks acceptNavigationRequest: the engine
// just scrolls. A script of our own, out of the page's reach, cancels such a click and reports
// it through the console instead.
void ViewerPage::watchLinksWithinDocument()
{
    static const char source[] =
        "window.addEventListener('click', function (event) {"
        "  if (event.defaultPrevented || !event.target || !event.target.closest)"
        "    return;"
        "  var link = event.target.closest('a[href], area[href]');"
        "  if (!link || (link.target && link.target !== '_self') || link.href.indexOf('#') < 0)"
        "    return;"
        "  var there = new URL(link.href);"
        "  var here = new URL(document.URL);"
        "  there.hash = '';"
        "  here.hash = '';"
        "  if (there.href !== here.href)"
        "    return;"
        "  event.preventDefault();"
        "  console.log('%1' + link.href);"
        "});";

    QWebEngineScript script;
    script.setName(QStringLiteral("vellix-links-within-document"));
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(QString::fromLatin1(source).arg(m_linkMessage));
    scripts().insert(script);
}

void ViewerPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                          int lineNumber, const QString &sourceId)
{
    if (message.startsWith(m_linkMessage)) {
        emit linkActivated(QUrl(message.mid(m_linkMessage.size())));
        return;
    }
    QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceId);
}
