// Shows one web page at a time and reports what happens to it: loads finished, links under
// the pointer, links activated (never followed by the viewer itself) and prints finished.
// Test mode knows the viewer only through this class; the page engine behind it
// (testmode/web/) is linked by the program alone, so the window's own tests never start one.
#pragma once

#include "testmode/displaysettings.h"

#include <QUrl>
#include <QWidget>

#include <memory>

class QPrinter;

class Viewer : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Starts loading url, always from its source, even when only its fragment differs from the
    // page shown; loadFinished reports the end. A relative file URL ("file:page.htm") counts
    // from the current directory.
    virtual void load(const QUrl &url) = 0;
    // The URL by which the user reached the page: the one given to load() unless set here
    // after it, as when a copy of a document is shown in its place.
    virtual void setReachedUrl(const QUrl &url) = 0;
    [[nodiscard]] virtual QUrl reachedUrl() const = 0;
    // The page's own title after a successful load; empty when it has none.
    [[nodiscard]] virtual QString title() const = 0;

    // Takes effect for the pages loaded afterwards.
    virtual void setDisplaySettings(const DisplaySettings &settings) = 0;
    [[nodiscard]] virtual DisplaySettings displaySettings() const = 0;

    // Prints the page shown; printFinished reports the end. False, and nothing printed, without
    // a printer or while a print is still running.
    virtual bool print(std::unique_ptr<QPrinter> printer) = 0;
    [[nodiscard]] virtual bool isPrinting() const = 0;

signals:
    void loadFinished(bool ok);
    // The link under the pointer; an empty URL when the pointer leaves links.
    void linkHovered(const QUrl &url);
    void linkActivated(const QUrl &url);
    void printFinished(bool ok);
};
