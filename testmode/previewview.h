// The page beside the text: shows a page served from memory in the place of a local file,
// outlines one of its elements, and reports the elements and links clicked in it. The live
// preview knows the page engine only through this class; testmode/web/ makes it, and only the
// program links that, so that the window's own tests never start an engine.
#pragma once

#include "testmode/displaysettings.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWidget>

struct PreviewPage;

class PreviewView : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Shows page, served from memory as its file would be served, so that relative links count
    // from its folder; then goes to fragment when it is not empty. The same page again keeps
    // the place the reader scrolled to.
    virtual void showPage(const PreviewPage &page, const QString &fragment) = 0;
    // Shows a local file (a file: URL) as it is on disk.
    virtual void showFile(const QUrl &url) = 0;
    // Takes effect for the pages shown afterwards.
    virtual void setDisplaySettings(const DisplaySettings &settings) = 0;
    // Outlines the element whose start tag begins at offset (see markSourceOffsets), over the
    // page and without moving anything in it; -1 takes the outline away. With reveal the page
    // scrolls to show the element.
    virtual void outlineElement(int offset, bool reveal) = 0;

signals:
    // The page last asked for is shown (loaded and painted), or could not be loaded.
    void pageShown(bool ok);
    // An element was clicked with Ctrl: the offset of its start tag in the text.
    void elementClicked(int offset);
    // A link was clicked: a file: URL for a local file, any other URL as it is. Never followed
    // by the view itself.
    void linkActivated(const QUrl &url);
};
