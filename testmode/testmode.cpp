#include "testmode/testmode.h"

#include "core/appdata.h"
#include "core/commandids.h"
#include "core/menu.h"
#include "core/shell.h"
#include "editor/editcontrol.h"
#include "ring/ring.h"
#include "ring/ringfile.h"
#include "testmode/linkfollowing.h"
#include "testmode/viewer.h"
#include "testmode/viewerlibrary.h"

#include <QLabel>
#include <QPrinter>

namespace {

// The menus and items that editing needs and test mode greys.
constexpr int kEditingMenus[] = {CmdFileNew,     CmdFileOpen,      CmdFileSave,    CmdFileSaveAs,
                                 CmdFileSaveAll, CmdFileSaveAscii, CmdFileClose,   CmdFileExtProcMenu,
                                 CmdEditMenu,    CmdSearchMenu,    CmdOptionsMenu, CmdPageMenu,
                                 CmdStylesMenu};
// The commands that would change the page, greyed while it loads or prints.
constexpr int kPageCommands[] = {CmdTest, CmdFileRingList};
// How long a load may keep them greyed: a page whose script never ends never reports.
constexpr int kLoadGraceMs = 2000;

} // namespace

TestMode::TestMode(Ring &ring, const ViewerLibrary &library, PrinterProvider printers)
    : m_ring(ring), m_app(ring.app()), m_library(library), m_printers(std::move(printers)), m_copy(ring.app())
{
    // Only a page this test mode shows is left: it is in test mode while it has a viewer.
    QObject::connect(&m_ring, &Ring::aboutToSwitch, &m_loadGrace, [this] {
        if (m_app.testMode == 1 && m_viewer)
            leave();
    });
    m_loadGrace.setSingleShot(true);
    m_loadGrace.setInterval(kLoadGraceMs);
    QObject::connect(&m_loadGrace, &QTimer::timeout, &m_loadGrace, [this] { loadTakesLong(); });
}

TestMode::~TestMode()
{
    shutDown();
}

void TestMode::toggle()
{
    if (m_app.testMode == 0)
        enter();
    else
        leave();
}

void TestMode::enter()
{
    RINGFILE *doc = m_ring.current();
    const ViewerLibrary &library = m_library;
    Viewer *viewer =
        doc && library.createViewer ? library.createViewer(m_app.shell->documentArea()) : nullptr;
    if (!viewer) {
        m_app.shell->showStatus(QStringLiteral(" Error loading HTML file!"), 50);
        return;
    }
    viewer->hide();
    m_viewer = viewer;
    viewer->setDisplaySettings(viewerDisplaySettings(m_app));
    QObject::connect(viewer, &Viewer::loadFinished, viewer, [this](bool ok) { pageLoaded(ok); });
    QObject::connect(viewer, &Viewer::printFinished, viewer, [this](bool ok) { printed(ok); });
    QObject::connect(viewer, &Viewer::linkHovered, viewer,
                     [this](const QUrl &url) { showLinkUnderPointer(m_app, m_copy, m_lastViewedFile, url); });
    // Out of the engine's own call: following a link may load pages and ask the user.
    QObject::connect(
        viewer, &Viewer::linkActivated, viewer,
        [this, viewer](const QUrl &url) { followLink(m_ring, m_copy, *viewer, m_lastViewedFile, url); },
        Qt::QueuedConnection);

    Menu *menu = m_app.hwndMenu;
    m_enabledBefore.clear();
    for (int id : kEditingMenus)
        if (menu->isEnabled(id))
            m_enabledBefore.insert(id);
    for (int id : kPageCommands)
        if (menu->isEnabled(id))
            m_enabledBefore.insert(id);
    setEditingMenusEnabled(false);
    menu->setItemText(CmdTest, QStringLiteral("Wri~te!"));
    m_pageShown = false;
    setPageCommandsEnabled(false);
    m_loadGrace.start();

    if (doc->fileName.isEmpty()) {
        m_lastViewedFile.clear();
        showFromBuffer(m_copy, *viewer, doc, QString(), QUrl());
    } else {
        m_lastViewedFile = doc->fileName;
        showFromBuffer(m_copy, *viewer, doc, QString(), QUrl::fromLocalFile(doc->fileName));
    }
    m_app.testMode = 1;
    m_app.shell->relayout();
    viewer->setFocus();
}

void TestMode::leave()
{
    m_loadGrace.stop();
    m_copy.remove();
    setEditingMenusEnabled(true);
    m_app.hwndMenu->setItemText(CmdTest, QStringLiteral("~Test!"));
    // Left while a page loads or prints (Exit), the commands come back as editing has them.
    m_pageShown = false;
    setPageCommandsEnabled(true);
    m_app.testMode = 0;

    RINGFILE *doc = m_ring.current();
    if (doc->fileName.isEmpty())
        doc->title = untitledTitle(doc->number);
    else
        buildTitle(doc);
    const int followLinks = m_app.options.followLinks;
    if ((followLinks == 1 || followLinks == 2) && !m_lastViewedFile.isEmpty()) {
        if (followLinks == 1 && !findByFileName(m_ring, m_lastViewedFile))
            openInNewDocument(m_ring, m_lastViewedFile, m_app.client, Errors::Shown, NewDocument::Behind);
        // By its name, not by its title: a title holds only the first characters of a long path,
        // and names that differ in case are different files.
        if (RINGFILE *followed = findByFileName(m_ring, m_lastViewedFile)) {
            m_ring.setCurrent(followed);
            activateCurrent(m_ring);
        }
    }
    m_lastViewedFile.clear();

    destroyViewer();
    // A link text stays until replaced: one left from the page goes with it.
    if (!m_app.linkStatusText.isEmpty() && m_app.shell->statusText() == m_app.linkStatusText)
        m_app.shell->showStatus(QString(), 0);
    m_app.linkStatusText.clear();

    m_app.shell->setTitleText(m_ring.current()->title);
    m_app.shell->relayout();
    m_ring.current()->hwndEdit->setFocus();
}

void TestMode::print()
{
    Viewer *viewer = m_viewer;
    // Nothing shown, nothing to print: say the request was refused rather than claim it went out.
    if (m_app.testMode != 1 || !viewer || !m_pageShown) {
        m_app.shell->showStatus(QStringLiteral(" Error occured sending data to printer."), 50);
        return;
    }
    std::unique_ptr<QPrinter> printer = m_printers ? m_printers() : nullptr;
    if (!printer) {
        m_app.shell->showStatus(QStringLiteral(" Error initializing printer!"), 50);
        return;
    }
    if (!viewer->print(std::move(printer))) {
        m_app.shell->showStatus(QStringLiteral(" Error occured sending data to printer."), 50);
        return;
    }
    setPageCommandsEnabled(false);
    m_app.shell->showStatus(QStringLiteral(" Printing..."), 50);
}

void TestMode::shutDown()
{
    m_loadGrace.stop();
    m_copy.remove();
    Viewer *viewer = m_viewer;
    m_viewer = nullptr;
    if (viewer) {
        QObject::disconnect(viewer, nullptr, nullptr, nullptr);
        delete viewer;
    }
    m_app.linkStatusText.clear();
}

void TestMode::pageLoaded(bool ok)
{
    if (ok) {
        const QString title = m_viewer->title();
        if (!title.isEmpty()) {
            m_ring.current()->title = documentTitle(title);
            m_app.shell->setTitleText(m_ring.current()->title);
        }
        m_app.shell->showStatus(QStringLiteral(" Page completely loaded!"), 50);
    } else {
        m_app.shell->showStatus(QStringLiteral(" Error loading HTML file!"), 50);
    }
    // Print only what is there: a failed load leaves no page to print.
    m_loadGrace.stop();
    m_pageShown = ok;
    setPageCommandsEnabled(true);
}

// Still loading: the user may leave, move in the ring or pick another document; printing waits
// for a page.
void TestMode::loadTakesLong()
{
    if (m_app.testMode == 1 && m_viewer && !m_viewer->isPrinting())
        setPageCommandsEnabled(true);
}

void TestMode::printed(bool ok)
{
    setPageCommandsEnabled(true);
    m_app.shell->showStatus(
        ok ? QStringLiteral(" Data sent to printer.") : QStringLiteral(" Error initializing printer!"), 50);
}

void TestMode::setEditingMenusEnabled(bool on)
{
    for (int id : kEditingMenus)
        setEnabledAsBefore(id, on);
}

void TestMode::setPageCommandsEnabled(bool on)
{
    for (int id : kPageCommands)
        setEnabledAsBefore(id, on);
    m_app.hwndMenu->setEnabled(CmdFilePrint, on && m_pageShown);
    m_app.shell->enableRingNavigation(on && ringCount(m_ring) > 1);
}

void TestMode::setEnabledAsBefore(int id, bool on)
{
    m_app.hwndMenu->setEnabled(id, on && m_enabledBefore.contains(id));
}

void TestMode::destroyViewer()
{
    Viewer *viewer = m_viewer;
    if (!viewer)
        return;
    m_viewer = nullptr;
    QObject::disconnect(viewer, nullptr, nullptr, nullptr);
    viewer->hide();
    // Later: Test! may have come from a key pressed in the viewer itself.
    viewer->deleteLater();
}
