#include "testmode/web/webviewer.h"

#include "testmode/web/pagesettings.h"
#include "testmode/web/viewerpage.h"
#include "testmode/web/webpreview.h"

#include <QDir>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPrinter>
#include <QVBoxLayout>
#include <QVersionNumber>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

// A file URL without a path from the root ("file:page.htm") names a file in the current directory.
static QUrl resolvedUrl(const QUrl &url)
{
    if (url.scheme() != QLatin1String("file") || !url.host().isEmpty() ||
        url.path().startsWith(QLatin1Char('/')))
        return url;
    QUrl relative = url;
    relative.setScheme(QString());
    return QUrl::fromLocalFile(QDir::currentPath() + QLatin1Char('/')).resolved(relative);
}

WebViewer::WebViewer(QWidget *parent)
    : Viewer(parent), m_view(new QWebEngineView(this)), m_page(new ViewerPage(m_view)),
      m_alive(std::make_shared<char>())
{
    m_view->setPage(m_page);
    // Back, Reload, View Source and the like would move the page behind the editor's back.
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);

    connect(m_page, &QWebEnginePage::loadingChanged, this, &WebViewer::onLoadingChanged);
    connect(m_page, &QWebEnginePage::linkHovered, this,
            [this](const QString &url) { emit linkHovered(QUrl(url)); });
    connect(m_page, &ViewerPage::linkActivated, this, &WebViewer::linkActivated);
    connect(m_view, &QWebEngineView::printFinished, this, &WebViewer::onPrintFinished);
    // A file the engine would save rather than show (an archive, a PDF) ends its load with no
    // report of its own: it is a page that could not be loaded.
    connect(m_page->profile(), &QWebEngineProfile::downloadRequested, this,
            [this](QWebEngineDownloadRequest *download) {
                if (download->page() != m_page)
                    return;
                download->cancel();
                if (m_loadPending)
                    reportFailed();
            });
    keepScrollOnReload();
    setDisplaySettings(m_settings);
}

WebViewer::~WebViewer()
{
    m_alive.reset();
    if (!m_printing)
        return;
    // The engine still paints on the printer from a thread of its own: the view and the
    // printer live on, out of sight, until the print is done.
    QWebEngineView *view = m_view;
    view->disconnect(this);
    m_page->disconnect(this);
    view->setParent(nullptr);
    std::shared_ptr<QPrinter> printer(m_printer.release());
    connect(view, &QWebEngineView::printFinished, view, [view, printer] { view->deleteLater(); });
}

void WebViewer::load(const QUrl &url)
{
    const QUrl target = resolvedUrl(url);
    m_reachedUrl = url;
    m_title.clear();
    m_loadPending = true;
    // Given the page shown with another fragment, the engine would only scroll and keep the
    // old text of a file written anew: load the page itself, then go to the fragment.
    if (target.hasFragment()) {
        m_fragmentTarget = target;
        m_page->load(target.adjusted(QUrl::RemoveFragment));
    } else {
        m_fragmentTarget.clear();
        m_page->load(target);
    }
}

void WebViewer::setReachedUrl(const QUrl &url)
{
    m_reachedUrl = url;
}

QUrl WebViewer::reachedUrl() const
{
    return m_reachedUrl;
}

QString WebViewer::title() const
{
    return m_title;
}

void WebViewer::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
    // A refused link, or a load that a newer one replaced: the newer one reports.
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        return;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        reportFailed();
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_loadPending = false;
        if (!m_fragmentTarget.isEmpty()) {
            // Within the page now loaded: the engine scrolls and loads nothing more.
            m_page->load(m_fragmentTarget);
            m_fragmentTarget.clear();
        }
        reportLoaded();
        return;
    }
}

void WebViewer::reportFailed()
{
    m_fragmentTarget.clear();
    m_title.clear();
    m_loadPending = false;
    ++m_reportSerial;
    emit loadFinished(false);
}

// The engine's own title falls back to the file name; only the document's title counts. An
// image shown alone gets one made up of its name and size, in a page the engine made for it.
void WebViewer::reportLoaded()
{
    const quint64 serial = ++m_reportSerial;
    const std::weak_ptr<char> alive = m_alive;
    static const QString title =
        QStringLiteral("document.contentType.indexOf('image/') === 0 && document instanceof HTMLDocument"
                       " ? '' : document.title");
    m_page->runJavaScript(title, QWebEngineScript::ApplicationWorld,
                          [this, serial, alive](const QVariant &title) {
                              if (alive.expired() || serial != m_reportSerial)
                                  return;
                              m_title = title.toString();
                              emit loadFinished(true);
                          });
}

void WebViewer::setDisplaySettings(const DisplaySettings &settings)
{
    m_settings = settings;
    applyDisplaySettings(m_page, settings);
}

DisplaySettings WebViewer::displaySettings() const
{
    return m_settings;
}

// Loading the URL shown once more counts as a reload, after which the engine would put the old
// scroll position back over the fragment that load() has just gone to.
void WebViewer::keepScrollOnReload()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("vellix-no-scroll-restoration"));
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setSourceCode(QStringLiteral("history.scrollRestoration = 'manual';"));
    m_page->scripts().insert(script);
}

bool WebViewer::print(std::unique_ptr<QPrinter> printer)
{
    if (!printer || m_printing)
        return false;
    // The last printer is kept until now: the engine's painting thread may still be ending.
    m_printer = std::move(printer);
    m_printing = true;
    m_view->print(m_printer.get());
    return true;
}

bool WebViewer::isPrinting() const
{
    return m_printing;
}

void WebViewer::onPrintFinished(bool ok)
{
    m_printing = false;
    emit printFinished(ok);
}

quint16 WebViewer::versionWord()
{
    // The library in use, which may be newer than the headers built against.
    const QVersionNumber version = QVersionNumber::fromString(QLatin1String(qWebEngineVersion()));
    return quint16((version.majorVersion() & 0xff) << 8 | (version.minorVersion() & 0xff));
}

QString WebViewer::versionName()
{
    return QStringLiteral("Qt WebEngine");
}

// The engine draws into a texture, which the window can show only from a surface of OpenGL. A
// window of another kind is made anew when the first view arrives: it leaves the screen for a
// moment and loses the keyboard. A hidden widget of that kind, there before the window is
// first shown, gives it the right surface from the start; where OpenGL is not to be had, the
// window keeps its usual one.
void WebViewer::prepareWindow(QWidget *window)
{
    if (!window || window->findChild<QOpenGLWidget *>(QStringLiteral("viewerSurface")))
        return;
    QOpenGLContext probe;
    if (!probe.create())
        return;
    auto *surface = new QOpenGLWidget(window);
    surface->setObjectName(QStringLiteral("viewerSurface"));
    surface->hide();
}

ViewerLibrary WebViewer::library()
{
    ViewerLibrary library;
    library.createViewer = [](QWidget *parent) -> Viewer * { return new WebViewer(parent); };
    library.name = versionName();
    library.versionWord = versionWord();
    library.prepareWindow = &WebViewer::prepareWindow;
    library.createPreview = [](QWidget *parent) -> PreviewView * { return new WebPreview(parent); };
    return library;
}
