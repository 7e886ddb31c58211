// Test mode: the current document shown as a web page, from a copy of its text so that unsaved
// changes show, with its local links followed and the page printed. Test! (700) enters and
// leaves it; the editor leaves it before another document becomes current and before Exit.
#pragma once

#include "testmode/viewtempcopy.h"

#include <QSet>
#include <QTimer>

#include <functional>
#include <memory>

class QPrinter;
class Viewer;
class Ring;
struct APPDATA;
struct ViewerLibrary;

class TestMode {
public:
    // A new printer for each print; null when there is none.
    using PrinterProvider = std::function<std::unique_ptr<QPrinter>()>;

    // library: where viewers come from; it outlives test mode.
    TestMode(Ring &ring, const ViewerLibrary &library, PrinterProvider printers);
    ~TestMode();

    // CmdTest.
    void toggle();
    void enter();
    void leave();
    // CmdFilePrint: prints the page shown.
    void print();
    // The editor ends: the viewer and the copy go, and nothing else happens.
    void shutDown();

    // The viewer while test mode shows a page; null otherwise.
    [[nodiscard]] Viewer *viewer() const { return m_viewer; }
    // The file the viewer shows (the base of its relative links); empty for an untitled document.
    [[nodiscard]] QString lastViewedFile() const { return m_lastViewedFile; }
    // The copy of the document the viewer shows from.
    [[nodiscard]] const ViewTempCopy &copy() const { return m_copy; }

    TestMode(const TestMode &) = delete;
    TestMode &operator=(const TestMode &) = delete;

private:
    void pageLoaded(bool ok);
    void loadTakesLong();
    void printed(bool ok);
    void setEditingMenusEnabled(bool on);
    void setPageCommandsEnabled(bool on);
    void setEnabledAsBefore(int id, bool on);
    void destroyViewer();

    Ring &m_ring;
    APPDATA &m_app;
    const ViewerLibrary &m_library;
    Viewer *m_viewer = nullptr;
    QString m_lastViewedFile;
    PrinterProvider m_printers;
    ViewTempCopy m_copy;
    // The items test mode greys that were enabled before: only those come back.
    QSet<int> m_enabledBefore;
    // The last load succeeded: there is a page to print.
    bool m_pageShown = false;
    // A page that never finishes loading must not hold the user in test mode.
    QTimer m_loadGrace;
};
