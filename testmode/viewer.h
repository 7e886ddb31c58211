// Shows one web page at a time and reports what happens to it: loads finished, links under
// the pointer, links activated (never followed by the viewer itself) and prints finished.
// prepareViewerEnvironment() must have run before the application object was made.
#pragma once

#include "testmode/displaysettings.h"

#include <QUrl>
#include <QWidget>

#include <memory>

class QPrinter;
class QWebEngineLoadingInfo;
class QWebEngineView;
class ViewerPage;

class Viewer : public QWidget {
    Q_OBJECT

public:
    explicit Viewer(QWidget *parent = nullptr);
    ~Viewer() override;

    // Starts loading url, always from its source, even when only its fragment differs from the
    // page shown; loadFinished reports the end. A relative file URL ("file:page.htm") counts
    // from the current directory.
    void load(const QUrl &url);
    // The URL by which the user reached the page: the one given to load() unless set here
    // after it, as when a copy of a document is shown in its place.
    void setReachedUrl(const QUrl &url);
    QUrl reachedUrl() const;
    // The page's own title after a successful load; empty when it has none.
    QString title() const;

    // Takes effect for the pages loaded afterwards.
    void setDisplaySettings(const DisplaySettings &settings);
    DisplaySettings displaySettings() const;

    // Prints the page shown; printFinished reports the end. False, and nothing printed, without
    // a printer or while a print is still running.
    bool print(std::unique_ptr<QPrinter> printer);
    bool isPrinting() const;

    // The page engine's version: major in the high byte, minor in the low byte.
    static quint16 versionWord();
    static QString versionName();

signals:
    void loadFinished(bool ok);
    // The link under the pointer; an empty URL when the pointer leaves links.
    void linkHovered(const QUrl &url);
    void linkActivated(const QUrl &url);
    void printFinished(bool ok);

private:
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void reportLoaded();
    void onPrintFinished(bool ok);
    void keepScrollOnReload();
    void applyLinkStyle();

    QWebEngineView *m_view;
    ViewerPage *m_page;
    DisplaySettings m_settings;
    QUrl m_reachedUrl;
    QUrl m_fragmentTarget;
    QString m_title;
    quint64 m_reportSerial = 0;
    std::unique_ptr<QPrinter> m_printer;
    bool m_printing = false;
    // Expires with the viewer, so that late answers from the engine find it gone.
    std::shared_ptr<char> m_alive;
};
