/*
 * Puts fonts, sizes and image loading into the page's own settings, and the underlining of links,
 * which needs a style rule, into a script the page runs in its documents. The script is found
 * again by its name, so applying settings repeatedly replaces it instead of piling up copies.
 */
#include "testmode/web/pagesettings.h"

#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace {

const QString kLinkStyleScript = QStringLiteral("vellix-link-style");

// The reader's choice about underlines comes first and weighs nothing (:where), so that
// every rule of the page itself about its links still wins over it.
QString linkStyleSource(bool underline)
{
    const QString css = QStringLiteral(":where(a[href]) { text-decoration-line: %1 }")
                            .arg(underline ? QStringLiteral("underline") : QStringLiteral("none"));
    // The rule lands inside a single-quoted JavaScript string, so it must hold no single quote,
    // backslash or line break. As the first child of the head it precedes the page's own styles,
    // which win by order even where they weigh nothing too.
    return QStringLiteral("(function () {"
                          "  var style = document.createElement('style');"
                          "  style.textContent = '%1';"
                          "  var parent = document.head || document.documentElement;"
                          "  if (parent)"
                          "    parent.insertBefore(style, parent.firstChild);"
                          "})();")
        .arg(css);
}

void applyLinkStyle(QWebEnginePage *page, bool underline)
{
    QWebEngineScriptCollection &scripts = page->scripts();
    const QList<QWebEngineScript> old = scripts.find(kLinkStyleScript);
    for (const QWebEngineScript &script : old)
        scripts.remove(script);

    QWebEngineScript script;
    script.setName(kLinkStyleScript);
    // A world of its own keeps the script's variables apart from the page's scripts, while both
    // see the same document.
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    // Without this, links inside frames would miss the reader's choice.
    script.setRunsOnSubFrames(true);
    script.setSourceCode(linkStyleSource(underline));
    scripts.insert(script);
}

} // namespace

void applyDisplaySettings(QWebEnginePage *page, const DisplaySettings &settings)
{
    QWebEngineSettings *web = page->settings();
    web->setFontFamily(QWebEngineSettings::StandardFont, settings.fontFamily());
    web->setFontSize(QWebEngineSettings::DefaultFontSize, DisplaySettings::pixelSize(settings.sizeIndex));
    web->setFontSize(QWebEngineSettings::DefaultFixedFontSize,
                     DisplaySettings::fixedPixelSize(settings.sizeIndex));
    web->setAttribute(QWebEngineSettings::AutoLoadImages, settings.loadGraphics);
    applyLinkStyle(page, settings.underlineLinks);
}
