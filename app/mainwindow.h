// The main window: owns APPDATA, the ring of documents, test mode, the
// character tables, the process launcher, the status and position lines and
// the 100 ms timer of the status texts, and hands every command to its owner.
// The layers below it reach it through the Shell interface only.
#pragma once

#include "core/appdata.h"
#include "core/commanddispatcher.h"
#include "core/shell.h"
#include "core/unattendedprompts.h"
#include "markup/specialchars.h"
#include "ring/ring.h"
#include "testmode/livepreview.h"
#include "testmode/testmode.h"
#include "testmode/viewerlibrary.h"

#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QTimer>

#include <memory>

class EditControl;
class FileSearch;
class HotkeyFilter;
class PreviewSplit;
class PrinterSource;
class RingButtons;
class ProcessLauncher;
class QLabel;
class QStackedWidget;

class MainWindow : public QMainWindow, public Shell {
    Q_OBJECT

public:
    // files: the program's arguments after its own name. Without prompts the
    // window asks the user through Qt's dialogs.
    explicit MainWindow(const QStringList &files, Prompts *prompts = nullptr, QWidget *parent = nullptr);
    ~MainWindow() override;

    APPDATA &app() { return m_app; }
    Ring &ring() { return m_ring; }
    TestMode &testMode() { return m_testMode; }
    SpecialChars &specialChars() { return m_specialChars; }
    // Null until the commands are registered.
    [[nodiscard]] ProcessLauncher *launcher() const { return m_launcher; }
    [[nodiscard]] QLabel *statusLine() const { return m_status; }
    [[nodiscard]] QLabel *positionLine() const { return m_position; }
    CommandDispatcher &dispatcher() { return m_dispatcher; }
    [[nodiscard]] RingButtons *ringButtons() const { return m_ringButtons; }
    [[nodiscard]] FileSearch *fileSearch() const { return m_fileSearch; }
    LivePreview &livePreview() { return *m_preview; }

    // A command given by a hotkey or the mouse chord.
    void userCommand(int id);
    void tick();
    // The 100 ms timer of the status texts off, for tests that count the ticks themselves through tick().
    void stopTimer() { m_timer.stop(); }
    // Inserts text picked in a dialog into the current document, except in test mode.
    void insertText(const QString &text);

    void placeWindow(const SWP &swp);
    void placeWindowByDefault();
    [[nodiscard]] SWP windowPosition() const;
    [[nodiscard]] SWP outputWindowPosition() const;
    // Shows the window as it was stored: normal, maximized or minimized.
    void showAsStored();

    // The viewer test mode shows pages in; before the window is first shown.
    void setViewerLibrary(const ViewerLibrary &library);

    [[nodiscard]] bool hasEnded() const { return m_ended; }
    // A signal asks the editor to end: nobody is there to answer, so no
    // question is asked, a running program or macro is stopped, open dialogs
    // close, and once the command under way has returned the editor ends the
    // ordinary way, its unsaved changes dropped.
    void endOnSignal();
    // The unsaved edits of every document on disk now, and kept there should
    // the editor end without the user closing them (a signal, a logout).
    void keepUnsavedWork();
    // Where Print sends the page; the system's default printer unless set here.
    void setPrinterSource(std::unique_ptr<PrinterSource> source);

    // Shell
    void showStatus(const QString &text, int ticks) override;
    void showProgress(const QString &text) override;
    [[nodiscard]] QString statusText() const override;
    void setTitleText(const QString &title) override;
    void relayout() override;
    [[nodiscard]] QWidget *documentArea() const override;
    void adoptEditControl(QWidget *edit) override;
    void enableRingNavigation(bool on) override;
    void endProgram() override;
    void command(int id) override;

signals:
    // The program is over; sent once no command is under way any more, so that
    // a macro that closed the last document has finished first.
    void ended();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenuBar();
    // The documents, the live preview beside them and the status lines.
    void createCentralArea();
    void createStatusLines();
    // Returns what the status line says of the hotkey table, or nothing.
    QString installHotkeys();
    // Offers what a crash left to recover, then opens the files of the
    // command line, or else an untitled document. Returns what the status
    // line says of it, or nothing.
    QString openStartDocuments(const QStringList &files);
    void registerCommands();
    void updatePositionLine();
    // A new document's edit control: the chord, the position line and drops.
    void followDocument(EditControl *edit);
    void setInitialMenuStates(bool wordWrap);
    void destroyAll();
    void finishPendingEnd();

    APPDATA m_app;
    Ring m_ring; // after m_app, which the documents use to the end
    CommandDispatcher m_dispatcher;
    std::unique_ptr<PrinterSource> m_printers;
    ViewerLibrary m_viewerLibrary; // before test mode and the preview, which use it
    TestMode m_testMode;           // after m_ring, which it follows to the end
    SpecialChars m_specialChars;
    std::unique_ptr<Prompts> m_ownedPrompts;
    QStackedWidget *m_documents = nullptr;
    // The documents, and beside them the live preview when it is on.
    PreviewSplit *m_split = nullptr;
    std::unique_ptr<LivePreview> m_preview;
    HotkeyFilter *m_hotkeys = nullptr;
    RingButtons *m_ringButtons = nullptr;
    ProcessLauncher *m_launcher = nullptr;
    FileSearch *m_fileSearch = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_position = nullptr;
    QTimer m_timer;
    UnattendedPrompts m_unattended;
    quint32 m_storedFlags = 0;
    int m_commandDepth = 0;
    bool m_ended = false;
    bool m_endAnnounced = false;
    bool m_endRequested = false;
};
