// The main window: owns APPDATA, the documents' edit controls, the status and
// position lines and the 100 ms timer, and hands every command to its owner.
#pragma once

#include "app/appdata.h"
#include "app/commanddispatcher.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>

class EditControl;
class HotkeyFilter;
class QStackedWidget;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // files: the program's arguments after its own name. Without prompts the
    // window asks the user through Qt's dialogs.
    explicit MainWindow(const QStringList &files, Prompts *prompts = nullptr, QWidget *parent = nullptr);
    ~MainWindow() override;

    APPDATA &app() { return m_app; }
    CommandDispatcher &dispatcher() { return m_dispatcher; }
    QWidget *documentArea() const;

    void command(int id);
    // A command given by a hotkey or the mouse chord.
    void userCommand(int id);
    void tick();
    void relayout();
    // Takes a new document's edit control into the document area.
    void adoptEditControl(EditControl *edit);
    void setTitleText(const QString &title);
    // A status text that the timer clears after ticks tenths of a second (0: never).
    void showStatus(const QString &text, int ticks);
    // A progress text: written without touching the running countdown.
    void showProgress(const QString &text);
    // Inserts text picked in a dialog into the current document, except in test mode.
    void insertText(const QString &text);
    void enableRingNavigation(bool on);

    void placeWindow(const SWP &swp);
    void placeWindowByDefault();
    SWP windowPosition() const;
    SWP outputWindowPosition() const;
    // Shows the window as it was stored: normal, maximized or minimized.
    void showAsStored();

    // Called when the last document has been closed.
    void endProgram();
    bool hasEnded() const { return m_ended; }

signals:
    void ended();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createStatusLines();
    void updatePositionLine();
    void setInitialMenuStates(bool wordWrap);
    void destroyAll();

    APPDATA m_app;
    CommandDispatcher m_dispatcher;
    std::unique_ptr<Prompts> m_ownedPrompts;
    QStackedWidget *m_documents = nullptr;
    HotkeyFilter *m_hotkeys = nullptr;
    QTimer m_timer;
    quint32 m_storedFlags = 0;
    bool m_ended = false;
};
