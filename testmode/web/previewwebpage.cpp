/*
 * Passes commands into a script placed in each main-frame document and turns that script's answers
 * into Qt signals. Outline and paint requests go in through runJavaScript, calling functions the
 * script puts on window; answers come back as console messages that start with m_message, which
 * the page takes out of the console stream. Both directions depend on the script and the calls
 * sharing ApplicationWorld. Navigation is checked against m_expected, so expect() has to be called
 * before the load it announces.
 */
#include "testmode/web/previewwebpage.h"

#include "testmode/previewmarkup.h"
#include "testmode/web/previewscheme.h"

#include <QUuid>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

// The outline is an element of its own over the page, placed absolutely from the target's box:
// it takes no room and draws outside its box, so nothing of the page moves or grows. Each of
// its properties is set !important inline, above anything a page's style sheet says.
const char kPageScript[] = R"JS(
(function () {
  'use strict';
  var message = '%1';
  var attribute = '%2';
  var box = null;
  var target = null;
  var queued = false;
  var watcher = typeof ResizeObserver === 'function' ? new ResizeObserver(queue) : null;

  function set(name, value) { box.style.setProperty(name, value, 'important'); }

  function makeBox() {
    box = document.createElement('vellix-outline');
    set('all', 'initial');
    set('position', 'absolute');
    set('display', 'none');
    set('box-sizing', 'border-box');
    set('pointer-events', 'none');
    set('z-index', '2147483647');
    set('outline', '2px solid rgba(230, 115, 0, 0.9)');
    set('outline-offset', '1px');
    set('background', 'rgba(255, 170, 0, 0.08)');
    document.documentElement.appendChild(box);
  }

  function place() {
    queued = false;
    if (!box)
      return;
    if (!target || !target.isConnected || !target.getClientRects().length) {
      set('display', 'none');
      return;
    }
    var rect = target.getBoundingClientRect();
    set('display', 'block');
    set('left', '0px');
    set('top', '0px');
    var origin = box.getBoundingClientRect();
    set('left', (rect.left - origin.left) + 'px');
    set('top', (rect.top - origin.top) + 'px');
    set('width', rect.width + 'px');
    set('height', rect.height + 'px');
  }

  function queue() {
    if (!queued) {
      queued = true;
      requestAnimationFrame(place);
    }
  }

  window.vellixOutline = function (offset, reveal) {
    if (!document.documentElement)
      return;
    if (watcher)
      watcher.disconnect();
    target = offset < 0 ? null : document.querySelector('[' + attribute + '="' + offset + '"]');
    if (target === document.documentElement || target === document.body)
      target = null;
    if (!box || !box.isConnected)
      makeBox();
    if (target && watcher) {
      watcher.observe(target);
      watcher.observe(document.documentElement);
    }
    if (target && reveal && target.getClientRects().length)
      target.scrollIntoView({block: 'nearest', inline: 'nearest'});
    place();
  };

  window.vellixPainted = function (serial) {
    requestAnimationFrame(function () {
      requestAnimationFrame(function () { console.log(message + 'painted ' + serial); });
    });
  };

  window.addEventListener('resize', queue);
  window.addEventListener('load', queue);
  document.addEventListener('scroll', queue, true);

  window.addEventListener('click', function (event) {
    if (!event.ctrlKey || event.button !== 0)
      return;
    event.preventDefault();
    event.stopImmediatePropagation();
    var node = event.target;
    var element = node && node.nodeType === 1 ? node : node && node.parentElement;
    var marked = element && element.closest('[' + attribute + ']');
    if (marked)
      console.log(message + 'click ' + marked.getAttribute(attribute));
  }, true);
})();
)JS";

// Query and fragment are left out, so a load of a page at #part matches the page itself. Decoding
// makes "/a%20b.htm" and "/a b.htm" equal.
bool samePlace(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.path(QUrl::FullyDecoded) == b.path(QUrl::FullyDecoded);
}

} // namespace

// The id is hex digits only, so the prefix can stand inside the script's quoted string; its last
// space parts it from the report.
PreviewWebPage::PreviewWebPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent),
      m_message(QStringLiteral("vellix-preview %1 ").arg(QUuid::createUuid().toString(QUuid::Id128)))
{
    // A link meant for a new window is a link all the same.
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest &request) {
        // The request is never opened in a page, so no window comes of it.
        emit linkActivated(localUrl(request.requestedUrl()));
    });
    // Needs m_message, which is written into the script's source, and must precede the first load
    // to reach its document.
    addPageScript();
}

void PreviewWebPage::addPageScript()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("vellix-preview"));
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    // Early enough for the click listener to stand before those of the page's own scripts, so that
    // it can stop a Ctrl+click from reaching them.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setRunsOnSubFrames(false);
    // Both values go in with one arg() call, so neither is searched for place markers.
    script.setSourceCode(
        QString::fromLatin1(kPageScript).arg(m_message, QLatin1String(kSourceOffsetAttribute)));
    scripts().insert(script);
}

// The script waits two animation frames, as a frame's callback runs before that frame is drawn.
// The serial returns unchanged, so the caller can tell a late answer from the current one.
void PreviewWebPage::askPainted(quint64 serial)
{
    runJavaScript(QStringLiteral("window.vellixPainted && vellixPainted(%1)").arg(serial),
                  QWebEngineScript::ApplicationWorld);
}

// A negative offset, or one no element carries, hides the outline. With reveal, the page scrolls
// only as far as needed.
void PreviewWebPage::outline(int offset, bool reveal)
{
    runJavaScript(QStringLiteral("window.vellixOutline && vellixOutline(%1, %2)")
                      .arg(offset)
                      .arg(reveal ? QStringLiteral("true") : QStringLiteral("false")),
                  QWebEngineScript::ApplicationWorld);
}

bool PreviewWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Frames load freely, their clicked links included.
    if (!isMainFrame)
        return true;
    if (type == NavigationTypeLinkClicked) {
        emit linkActivated(localUrl(url));
        return false;
    }
    // Scripts, forms and refreshes of the page do not take it elsewhere.
    return samePlace(url, m_expected);
}

void PreviewWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                              int lineNumber, const QString &sourceId)
{
    // Messages of the page's own scripts keep the engine's usual handling.
    if (!message.startsWith(m_message)) {
        QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceId);
        return;
    }
    const QStringView report = QStringView(message).mid(m_message.size());
    bool ok = false;
    // For example, "click 128" gives elementClicked(128); a number that does not parse gives no
    // signal.
    if (report.startsWith(u"click ")) {
        const int offset = report.mid(6).toInt(&ok);
        if (ok)
            emit elementClicked(offset);
    } else if (report.startsWith(u"painted ")) {
        const quint64 serial = report.mid(8).toULongLong(&ok);
        if (ok)
            emit painted(serial);
    }
}
