#include "testmode/web/webpreview.h"

#include "testmode/previewpage.h"
#include "testmode/web/pagesettings.h"
#include "testmode/web/previewscheme.h"
#include "testmode/web/previewwebpage.h"

#include <QChildEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>

WebPreview::WebPreview(QWidget *parent)
    : PreviewView(parent), m_profile(new QWebEngineProfile(this)), m_handler(new PreviewSchemeHandler(this)),
      m_view(new QWebEngineView(this))
{
    m_profile->installUrlSchemeHandler(kPreviewScheme, m_handler);
    // A followed file the engine would save rather than show ends its load with no report of
    // its own, and the preview would wait for it for good.
    connect(m_profile, &QWebEngineProfile::downloadRequested, this,
            [this](QWebEngineDownloadRequest *download) {
                if (download->page() != m_page)
                    return;
                download->cancel();
                report(false);
            });
    // Back, Reload and the like would take the page away from the text.
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    setFocusPolicy(Qt::NoFocus);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_hangCheck.setSingleShot(true);
    m_hangCheck.setInterval(kHungMs);
    connect(&m_hangCheck, &QTimer::timeout, this, &WebPreview::checkForHang);
    renewPage();
}

// A new page, with a renderer of its own: the first one, or one in the place of a page whose
// script never ends, whose renderer would take no other page.
void WebPreview::renewPage()
{
    PreviewWebPage *old = m_page;
    m_page = new PreviewWebPage(m_profile, m_view);
    m_page->settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    if (m_settingsApplied)
        applyDisplaySettings(m_page, m_settings);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &WebPreview::onLoadingChanged);
    connect(m_page, &PreviewWebPage::painted, this, [this](quint64 serial) {
        if (serial == m_serial)
            report(true);
    });
    connect(m_page, &PreviewWebPage::elementClicked, this, &PreviewView::elementClicked);
    connect(m_page, &PreviewWebPage::linkActivated, this, &PreviewView::linkActivated);
    m_view->setPage(m_page);
    m_pagePath.clear();
    if (old) {
        old->disconnect(this);
        delete old;
    }
}

WebPreview::~WebPreview()
{
    // The page before its profile, which would otherwise go first as the older child.
    delete m_view;
}

// The engine makes the widget that draws the page (and takes keys) when the first page comes:
// it is kept out of the keyboard's way as it arrives.
bool WebPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::ChildAdded) {
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            child->setFocusPolicy(Qt::NoFocus);
    }
    return PreviewView::eventFilter(watched, event);
}

void WebPreview::showPage(const PreviewPage &page, const QString &fragment)
{
    m_handler->setPage(page.path, page.bytes, page.contentType);
    const QUrl url = previewUrl(page.path);
    const bool again =
        page.path == m_pagePath && fragment.isEmpty() && m_page->url().path(QUrl::FullyDecoded) == page.path;
    m_pagePath = page.path;
    if (again) {
        // A reload puts the reader back where the page was scrolled to.
        startedLoading(url);
        m_page->triggerAction(QWebEnginePage::Reload);
        return;
    }
    QUrl target = url;
    if (!fragment.isEmpty())
        target.setFragment(fragment);
    load(target);
}

void WebPreview::showFile(const QUrl &url)
{
    m_pagePath.clear();
    QUrl target = previewUrl(url.toLocalFile());
    if (url.hasFragment())
        target.setFragment(url.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
    load(target);
}

void WebPreview::load(const QUrl &url)
{
    startedLoading(url);
    m_page->load(url);
}

void WebPreview::startedLoading(const QUrl &url)
{
    ++m_serial;
    m_requested = url;
    m_reported = false;
    m_retried = false;
    m_page->expect(url);
    m_hangCheck.start();
}

void WebPreview::report(bool ok)
{
    if (m_reported)
        return;
    m_reported = true;
    m_hangCheck.stop();
    emit pageShown(ok);
}

// A load that takes long is asked whether its page still answers: a big page does between its
// parts, a script that never ends holds its renderer for good, and with it every later page.
// Such a page makes way for a new one, which loads the page once more; should that hang too,
// the load has failed, and the next change tries again.
void WebPreview::checkForHang()
{
    if (m_reported)
        return;
    const quint64 serial = m_serial;
    auto answered = std::make_shared<bool>(false);
    m_page->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                          [answered](const QVariant &) { *answered = true; });
    QTimer::singleShot(kHungMs, this, [this, serial, answered] {
        if (serial != m_serial || m_reported)
            return;
        if (*answered) {
            m_hangCheck.start();
            return;
        }
        renewPage();
        if (m_retried) {
            report(false);
            return;
        }
        const QUrl again = m_requested;
        load(again);
        m_retried = true;
    });
}

void WebPreview::setDisplaySettings(const DisplaySettings &settings)
{
    if (m_settingsApplied && settings == m_settings)
        return;
    m_settings = settings;
    m_settingsApplied = true;
    applyDisplaySettings(m_page, settings);
}

void WebPreview::outlineElement(int offset, bool reveal)
{
    m_page->outline(offset, reveal);
}

void WebPreview::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
    // Replaced by a newer load, which reports.
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        return;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        // Only the page last asked for counts; an older one failing as it is replaced does not.
        if (info.url().path(QUrl::FullyDecoded) == m_requested.path(QUrl::FullyDecoded))
            report(false);
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_page->askPainted(m_serial);
        return;
    }
}
