/*
 * Builds the editor window and keeps it running from construction to a single announced end. The
 * constructor wires the menu, documents, hotkeys, settings and commands in an order that later
 * steps depend on. Menu clicks reach command() directly, while hotkeys, ring arrows and the mouse
 * chord pass userCommand() first, which drops unavailable items. command() counts its nesting
 * depth, so an end asked for by a signal or from inside a command is completed once the outermost
 * one returns. The parts share m_app, whose pointers back to this window let lower layers report
 * status, layout and exit.
 */
#include "app/mainwindow.h"

#include "app/applicationidentity.h"
#include "app/ringbuttons.h"
#include "app/settings.h"
#include "core/commandids.h"
#include "core/menu.h"
#include "core/productname.h"
#include "core/profile.h"
#include "core/qtprompts.h"
#include "core/screenplacement.h"
#include "core/settingspaths.h"
#include "core/windowpos.h"
#include "dialogs/dialogcommands.h"
#include "dnd/drophook.h"
#include "editor/editcontrol.h"
#include "filesearch/filesearchcommands.h"
#include "keys/hotkeyfilter.h"
#include "keys/hotkeytable.h"
#include "markup/chartables.h"
#include "markup/editcommands.h"
#include "markup/markupcommands.h"
#include "markup/searchcommands.h"
#include "options/optionscommands.h"
#include "print/systemprintersource.h"
#include "procs/processlauncher.h"
#include "procs/processtablestore.h"
#include "procs/procscommands.h"
#include "ring/filecommands.h"
#include "ring/filewatch.h"
#include "ring/journals.h"
#include "ring/ring.h"
#include "ring/ringcommands.h"
#include "ring/ringfile.h"
#include "ring/startrecovery.h"
#include "testmode/previewsplit.h"
#include "testmode/testmodecommands.h"
#include "testmode/viewer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>

namespace {

// The unit of every tick count handed to showStatus(): 50 ticks keep a text for about five
// seconds.
constexpr int kTickMs = 100;

// Stored positions are converted against this area in both directions, in placeWindow() and
// windowPosition(), so both must use the same one. Without a screen it falls back to 1024 by 768
// at the origin.
QRect availableArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

// The test mode's printer callback looks at m_printers on each call, so a source set later through
// setPrinterSource() takes effect, and a null source gives a null printer.
MainWindow::MainWindow(const QStringList &files, Prompts *prompts, QWidget *parent)
    : QMainWindow(parent), m_ring(m_app), m_printers(std::make_unique<SystemPrinterSource>()),
      m_testMode(m_ring, m_viewerLibrary, [this] { return m_printers ? m_printers->printer() : nullptr; })
{
    setObjectName(QStringLiteral("VELLIXMain"));
    setWindowTitle(QString::fromLatin1(kProductName));
    setWindowIcon(applicationIcon());
    // Prompts passed in stay the caller's and must outlive their use here; the window owns just
    // the ones it makes itself.
    if (!prompts) {
        m_ownedPrompts = std::make_unique<QtPrompts>();
        prompts = m_ownedPrompts.get();
    }
    // Set before the menu and the documents are made, since the layers below find the window and
    // its prompts through m_app.
    m_app.shell = this;
    m_app.client = this;
    m_app.prompts = prompts;
    createMenuBar();
    createCentralArea();

    m_app.startDir = QDir::currentPath();
    // startDir ends in a slash from here on; the root directory already has one and gets no
    // second.
    if (!m_app.startDir.endsWith(QLatin1Char('/')))
        m_app.startDir += QLatin1Char('/');

    const QString hotkeysNote = installHotkeys();
    // Connected before the first document is made below, otherwise that document would have no
    // chord, position line updates or drop hook.
    connect(&m_ring, &Ring::documentMade, this, [this](RINGFILE *doc) { followDocument(doc->hwndEdit); });
    m_app.hini = std::make_unique<Profile>(SettingsPaths::writePath(QStringLiteral("VELLIX.INI")));
    // The settings come before the journals and the first document: journalingWanted() is asked
    // with m_app after they are read, and the document needs the word wrap value.
    const bool wordWrap = readSettings(m_app);
    m_ring.setJournals(makeJournals(m_ring, journalingWanted(m_app)));
    m_ring.setFileWatch(std::make_unique<FileWatch>(m_ring));

    insertAfterCurrent(m_ring, makeDocument(m_ring, wordWrap));
    readPositions(m_app, *this);

    setInitialMenuStates(wordWrap);
    m_specialChars.setTables(readCharTables(SettingsPaths::readPath(QStringLiteral("CHARS.INI"))));
    registerCommands();

    // One status line has to serve all startup messages: a note about recovery or skipped files
    // wins, then the hotkey table's note, then the welcome.
    QString note = openStartDocuments(files);
    if (note.isEmpty())
        note = hotkeysNote.isEmpty() ? QStringLiteral(" Welcome to Vellix!") : hotkeysNote;
    showStatus(note, 50);

    connect(&m_timer, &QTimer::timeout, this, &MainWindow::tick);
    m_timer.start(kTickMs);
}

void MainWindow::createMenuBar()
{
    m_app.hwndMenu = new Menu(menuBar(), this);
    connect(m_app.hwndMenu, &Menu::command, this, &MainWindow::command);
    // The arrows live in the bar's corner: a desktop's global menu would take
    // the bar, and them with it, out of the window.
    menuBar()->setNativeMenuBar(false);
    m_ringButtons = new RingButtons(menuBar());
    menuBar()->setCornerWidget(m_ringButtons, Qt::TopRightCorner);
    connect(m_ringButtons, &RingButtons::command, this, &MainWindow::userCommand);
}

void MainWindow::createCentralArea()
{
    m_documents = new QStackedWidget(this);
    m_split = new PreviewSplit(m_documents, this);
    setCentralWidget(m_split);
    m_preview = std::make_unique<LivePreview>(m_ring, m_viewerLibrary, m_split);
    createStatusLines();
}

QString MainWindow::installHotkeys()
{
    QString note = loadHotkeyTable(m_app);
    m_hotkeys = new HotkeyFilter(
        this, &m_app.haccel, [this](int id) { userCommand(id); }, this);
    // Installed on the application, so it sees events of other windows and dialogs too;
    // destroyAll() takes it out again.
    qApp->installEventFilter(m_hotkeys);
    return note;
}

QString MainWindow::openStartDocuments(const QStringList &files)
{
    // Before any file is loaded: one of them may be a file a killed save left
    // damaged, or have unsaved edits in a journal.
    RINGFILE *first = m_ring.current();
    // The empty start document is remembered above because recovery adds documents to the ring,
    // and that one must still be found to be removed.
    const RecoveryOutcome recovery = offerRecovery(m_ring, Journals::defaultFolder());
    QStringList skipped;
    if (loadCommandLineFiles(m_ring, files, &skipped) > 0) {
        activateCurrent(m_ring);
    } else if (recovery.recovered > 0) {
        // The empty document made at start gives way to the recovered ones.
        m_ring.setCurrent(first->next);
        // Removed after the current document has moved on to its neighbour, so the ring's current
        // pointer doesn't rest on the document being taken out.
        removeFromRing(m_ring, first);
        activateCurrent(m_ring);
    } else {
        makeUntitled(m_ring, m_ring.current());
        activateCurrent(m_ring);
    }
    // Skipped arguments take precedence over the recovery note, which is then not shown.
    if (!skipped.isEmpty())
        return tr(" Not a file, not opened: %1").arg(skipped.join(QLatin1String(", ")));
    return recovery.note;
}

MainWindow::~MainWindow()
{
    destroyAll();
}

// Runs in the destructor's body, while the members and the child widgets still exist. Timer and
// hotkeys stop first so that neither calls into a window being taken apart, and test mode and the
// preview shut down before the ring they work on is closed.
void MainWindow::destroyAll()
{
    m_timer.stop();
    if (m_hotkeys)
        qApp->removeEventFilter(m_hotkeys);
    // Ended in test mode without leaving it: the copy still goes.
    m_testMode.shutDown();
    m_preview->shutDown();
    closeRing(m_ring);
}

void MainWindow::registerCommands()
{
    // Looks up the current editor at the time of each call, so commands registered once follow the
    // user through the ring.
    const CurrentEdit currentEditor = [this] { return currentEdit(m_ring); };
    registerRingCommands(m_dispatcher, m_ring);
    registerEditCommands(m_dispatcher, m_app, currentEditor);
    registerMarkupCommands(m_dispatcher, m_app, currentEditor, m_specialChars);
    registerSearchCommands(m_dispatcher, m_app, currentEditor);
    m_fileSearch = registerFileSearchCommands(m_dispatcher, m_ring);
    registerDialogCommands(m_dispatcher, m_ring);
    NotebookHooks notebook;
    // m_launcher is assigned at the end of this method; the hooks read it through this when the
    // notebook runs them, not now.
    notebook.procsPage = [this](QWidget *parent) {
        return makeExtProcsPage(m_app, m_launcher->processTable(), parent);
    };
    // However the notebook closes; a file that cannot be written stays as it was, and says so.
    notebook.onClose = [this] {
        if (!saveProcessTable(m_launcher->processTable()))
            showStatus(tr(" Couldn't write %1!").arg(processTablePath()), 50);
    };
    registerOptionsCommands(m_dispatcher, m_app, currentEditor, notebook);
    registerSettingsCommands(m_dispatcher, m_app, *this);
    registerTestModeCommands(m_dispatcher, m_testMode, *m_preview);
    // After readPositions: the output window takes its stored position when made.
    m_launcher = registerProcsCommands(m_dispatcher, m_ring, m_specialChars);
}

void MainWindow::createStatusLines()
{
    m_status = new QLabel(QStringLiteral(" Initializing..."), this);
    m_status->setObjectName(QStringLiteral("status"));
    m_position = new QLabel(this);
    m_position->setObjectName(QStringLiteral("position"));
    m_position->setMinimumWidth(
        m_position->fontMetrics().horizontalAdvance(QStringLiteral("Line 00000 of 00000, column 0000  ")));
    statusBar()->addWidget(m_status, 1);
    statusBar()->addPermanentWidget(m_position);
}

void MainWindow::setInitialMenuStates(bool wordWrap)
{
    // The check marks and greyed items start from m_app, so this runs after readSettings() and
    // after createMenuBar() has made the menu.
    Menu *menu = m_app.hwndMenu;
    for (int id = CmdHelpIndex; id <= CmdHelpKeys; ++id)
        menu->setEnabled(id, false);
    menu->setEnabled(CmdFilePrint, false);
    // Commands this build does not carry yet stay greyed, and so do their hotkeys.
    for (int id = CmdOptionsFontSystemProportional; id <= CmdOptionsFontOther; ++id)
        menu->setChecked(id, id == CmdOptionsFontSystemProportional + m_app.fontIndex);
    menu->setChecked(CmdOptionsLoadGraphics, m_app.loadGraphics == 1);
    menu->setChecked(CmdOptionsWordWrap, wordWrap);
    menu->setChecked(CmdOptionsLivePreview, m_app.livePreview == 1);
    enableRingNavigation(false);
}

QWidget *MainWindow::documentArea() const
{
    return m_documents;
}

void MainWindow::command(int id)
{
    if (m_ended || m_endRequested)
        return;
    // Commands can nest: a macro at depth 1 may close the last document at depth 2. The inner
    // return finds depth 1 and leaves the end pending; the outer one reaches 0 and announces it.
    ++m_commandDepth;
    m_dispatcher.dispatch(id);
    --m_commandDepth;
    finishPendingEnd();
}

void MainWindow::endOnSignal()
{
    if (m_ended || m_endRequested)
        return;
    // Set before anything else, so that a second signal returns at once and no new command starts
    // while the dialogs unwind.
    m_endRequested = true;
    // First of all, the unsaved work goes to disk, to be offered at the next start.
    keepUnsavedWork();
    // Swapped in after the journals are written; from here on, code that asks through
    // m_app.prompts gets the unattended answers.
    m_app.prompts = &m_unattended;
    if (m_launcher)
        m_launcher->stop();
    // Each dialog's own loop returns once the window is gone; the command that
    // opened it then runs to its end, with nobody asked any more.
    while (QWidget *modal = QApplication::activeModalWidget()) {
        // Rejecting comes first, then hiding for a modal window that isn't a dialog or didn't
        // close. If it is still active after both, the loop gives up instead of spinning on it.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        if (QApplication::activeModalWidget() == modal)
            modal->hide();
        if (QApplication::activeModalWidget() == modal)
            break;
    }
    // With no command under way this ends the program now; otherwise the outermost command() does
    // so when it returns.
    finishPendingEnd();
}

void MainWindow::keepUnsavedWork()
{
    // Marked to be kept before the flush; the ring may have no journals, hence the test.
    if (m_ring.journals())
        m_ring.journals()->keepOnClose();
    flushJournals(m_ring);
}

// Ends what was asked to end once the outermost command has returned.
void MainWindow::finishPendingEnd()
{
    if (m_commandDepth > 0)
        return;
    // endProgram() sets m_ended and calls back into this method, so the nested call takes the
    // branch below and emits ended(). The flag there keeps the signal to one emission.
    if (m_endRequested && !m_ended) {
        m_testMode.shutDown();
        m_preview->shutDown();
        endProgram();
        return;
    }
    if (m_ended && !m_endAnnounced) {
        m_endAnnounced = true;
        emit ended();
    }
}

void MainWindow::userCommand(int id)
{
    // As with a click on the menu, the command of a disabled item, or of one in a
    // disabled menu, does not run.
    if (m_app.hwndMenu->hasItem(id) && !m_app.hwndMenu->isAvailable(id))
        return;
    command(id);
}

void MainWindow::tick()
{
    // Zero means no countdown: a text shown with 0 ticks stays until another replaces it. With 50,
    // the fiftieth tick clears the line.
    if (m_app.statusTicks != 0 && --m_app.statusTicks == 0)
        m_status->setText(QString());
}

void MainWindow::updatePositionLine()
{
    // Test mode hides the line, so there is nothing to update.
    if (!m_ring.current() || m_app.testMode != 0)
        return;
    const EditControl *edit = m_ring.current()->hwndEdit;
    const int cursor = edit->selection(EditControl::CursorSel);
    const int lines = edit->lineCount();
    const int line = edit->lineFromChar(cursor);
    const int lineStart = edit->charFromLine(line);
    m_position->setText(
        QStringLiteral("Line %1 of %2, column %3").arg(line + 1).arg(lines).arg(cursor - lineStart + 1));
}

void MainWindow::relayout()
{
    if (!m_ring.current())
        return;
    EditControl *edit = m_ring.current()->hwndEdit;
    QWidget *viewer = m_testMode.viewer();
    if (m_app.testMode == 0 || !viewer) {
        m_documents->setCurrentWidget(edit);
        m_position->show();
        updatePositionLine();
    } else {
        // The viewer joins the stack the first time it is shown; later calls find it there and
        // don't add it twice.
        if (m_documents->indexOf(viewer) < 0)
            m_documents->addWidget(viewer);
        m_documents->setCurrentWidget(viewer);
        m_position->hide();
    }
    m_preview->relayout();
}

void MainWindow::adoptEditControl(QWidget *edit)
{
    // In the stack a document is shown only while it is current.
    m_documents->addWidget(edit);
}

void MainWindow::followDocument(EditControl *edit)
{
    connect(edit, &EditControl::chord, this, [this] { userCommand(CmdFileRingList); });
    // The position line follows the caret and the text of the current document as they are painted.
    const auto followEdit = [this, edit] {
        if (currentEdit(m_ring) == edit)
            updatePositionLine();
    };
    connect(edit, &EditControl::caretMoved, this, followEdit);
    connect(edit, &EditControl::textChanged, this, followEdit);
    installDropHook(m_ring, edit);
}

void MainWindow::setTitleText(const QString &title)
{
    setWindowTitle(title);
}

void MainWindow::showStatus(const QString &text, int ticks)
{
    m_status->setText(text);
    m_app.statusTicks = ticks;
}

void MainWindow::showProgress(const QString &text)
{
    m_status->setText(text);
}

QString MainWindow::statusText() const
{
    return m_status->text();
}

void MainWindow::insertText(const QString &text)
{
    insertPickedText(m_app, currentEdit(m_ring), text);
}

void MainWindow::enableRingNavigation(bool on)
{
    m_app.hwndMenu->setEnabled(CmdFileRingLeft, on);
    m_app.hwndMenu->setEnabled(CmdFileRingRight, on);
    m_ringButtons->setEnabled(on);
}

void MainWindow::setViewerLibrary(const ViewerLibrary &library)
{
    // Test mode and the preview were constructed with this very member, so it is assigned in place
    // rather than replaced by another object.
    m_viewerLibrary = library;
    m_app.viewerName = library.name;
    m_app.viewerVersionWord = library.versionWord;
    if (library.prepareWindow)
        library.prepareWindow(this);
    // A preview kept on from the last run shows now that there is something to show it in.
    m_preview->relayout();
}

void MainWindow::setPrinterSource(std::unique_ptr<PrinterSource> source)
{
    m_printers = std::move(source);
}

void MainWindow::placeWindow(const SWP &swp)
{
    // A width or height of zero or less counts as no stored position.
    if (swp.cx <= 0 || swp.cy <= 0) {
        placeWindowByDefault();
        return;
    }
    SWP sized = swp;
    // Stored sizes are raised to at least 200 by 150 before being fitted to the screens: 120 by
    // 400 becomes 200 by 400.
    sized.cx = qMax(swp.cx, 200);
    sized.cy = qMax(swp.cy, 150);
    setGeometry(keepOnScreen(swpToRect(sized, availableArea()), screenAreas()));
    m_storedFlags = swp.fl;
}

void MainWindow::placeWindowByDefault()
{
    const QRect screen = availableArea();
    // Four fifths of the screen, at most 960 by 720: a 1024 by 768 area gives 819 by 614, while
    // 1920 by 1080 gives the full 960 by 720.
    const QSize size(qMin(960, screen.width() * 4 / 5), qMin(720, screen.height() * 4 / 5));
    setGeometry(QRect(screen.center() - QPoint(size.width() / 2, size.height() / 2), size));
    m_storedFlags = 0;
}

SWP MainWindow::windowPosition() const
{
    // A maximized or minimized window reports its normal geometry, so the size to restore to isn't
    // lost; the state itself travels in the flags.
    const QRect g = (isMaximized() || isMinimized()) ? normalGeometry() : geometry();
    SWP swp = rectToSwp(g, availableArea());
    swp.fl |= SWP_SHOW;
    if (isMaximized())
        swp.fl |= SWP_MAXIMIZE;
    else if (isMinimized())
        swp.fl |= SWP_MINIMIZE;
    return swp;
}

// Before the launcher exists the stored value is handed back unchanged, so saving then wouldn't
// lose it.
SWP MainWindow::outputWindowPosition() const
{
    return m_launcher ? m_launcher->outputPosition() : m_app.swpOutput;
}

void MainWindow::showAsStored()
{
    if (m_storedFlags & SWP_MAXIMIZE)
        showMaximized();
    else if (m_storedFlags & SWP_MINIMIZE)
        showMinimized();
    else
        show();
    if (m_ring.current())
        m_ring.current()->hwndEdit->setFocus();
}

void MainWindow::endProgram()
{
    bool written = true;
    if (m_app.options.saveOptionsOnClose == 1)
        written = writeSettings(m_app, m_ring);
    // writePositions() stands left of the && so that it runs even when the settings failed to
    // write.
    if (m_app.options.savePosOnClose == 1)
        written = writePositions(m_app, *this) && written;
    // The window is about to go: the terminal is the one place left to say so.
    if (!written)
        qWarning("Vellix: couldn't write %s", qPrintable(m_app.hini->filePath()));
    // The one place that sets m_ended. Inside a command the call below returns without effect, and
    // command() finishes the end later.
    m_ended = true;
    m_timer.stop();
    showStatus(QStringLiteral(" Shutting down..."), 0);
    finishPendingEnd();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // fileExit() may end the program through endProgram() or leave it running, for instance when
    // the user cancels. Only m_ended tells which, so it is tested again before the event is
    // accepted.
    if (!m_ended)
        fileExit(m_ring);
    if (m_ended)
        event->accept();
    else
        event->ignore();
}
