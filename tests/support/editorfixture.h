// A real main window, headless, for every test that needs one: its settings
// and its state directory in a temporary directory (or in the ones a test
// keeps across starts), its questions answered from a script, and commands
// given the way the user gives them, from the menu or by a key.
//
// Make one per test function (or in init()), never one for a whole test case:
// each test starts from a fresh window, whatever ran before it.
#pragma once

#include "app/mainwindow.h"
#include "common/accel.h"
#include "core/settingspaths.h"
#include "editor/editcontrol.h"
#include "ring/ringfile.h"
#include "support/controls.h"
#include "support/filefixture.h"
#include "support/menutrigger.h"
#include "support/scriptedprompts.h"

#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <initializer_list>
#include <memory>

struct EditorFixture : FileFixture {
    // Where the window keeps its settings and its state (the recovery
    // journals): a later start of the editor finds them there again.
    struct Home {
        QString settings;
        QString state;
    };

    QTemporaryDir settings;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;

    // Later: the window starts at start(), once the test has prepared the
    // answers to what the editor asks while it starts (the recovery offer).
    enum class Start { Now, Later };

    explicit EditorFixture(const QStringList &arguments = {}) : EditorFixture(Home(), arguments) {}
    // The files to open, as {a, b}: a list, not a home.
    EditorFixture(std::initializer_list<QString> arguments) : EditorFixture(QStringList(arguments)) {}

    // An empty home is the fixture's own temporary directory.
    explicit EditorFixture(const Home &home, const QStringList &arguments = {}, Start when = Start::Now)
        : m_home(home.settings.isEmpty() ? Home{settings.path(), settings.path() + QStringLiteral("/state")}
                                         : home),
          m_savedOverride(SettingsPaths::settingsDirOverride()),
          m_hadStateHome(qEnvironmentVariableIsSet("XDG_STATE_HOME")),
          m_savedStateHome(qgetenv("XDG_STATE_HOME"))
    {
        SettingsPaths::setSettingsDirOverride(m_home.settings);
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_home.state));
        if (when == Start::Now)
            start(arguments);
    }

    EditorFixture(const EditorFixture &) = delete;
    EditorFixture &operator=(const EditorFixture &) = delete;

    ~EditorFixture()
    {
        window.reset();
        SettingsPaths::setSettingsDirOverride(m_savedOverride);
        if (m_hadStateHome)
            qputenv("XDG_STATE_HOME", m_savedStateHome);
        else
            qunsetenv("XDG_STATE_HOME");
    }

    [[nodiscard]] QString stateHome() const { return m_home.state; }

    // Ends the window, if any, and starts the editor again, as the user would.
    void start(const QStringList &arguments = {})
    {
        window.reset();
        window = std::make_unique<MainWindow>(arguments, &prompts);
    }

    APPDATA &app() { return window->app(); }
    Ring &ring() { return window->ring(); }
    EditControl *edit() { return window->ring().current()->hwndEdit; }
    [[nodiscard]] QString status() const { return window->statusText(); }

    // The command's menu item chosen: nothing happens while it is greyed.
    // Returns whether it ran; a command without a menu item fails the test.
    [[nodiscard]] bool trigger(int id) { return triggerMenuItem(*window->app().hwndMenu, id); }

    // The keys pressed and released, one combination after another, where
    // the keyboard focus is, as the window system delivers them: the hotkeys
    // on the way, then the focused control. A window not yet shown is shown
    // and made active first, with its document's edit control focused.
    void press(const QKeySequence &keys)
    {
        for (int i = 0; i < keys.count(); ++i) {
            const QKeyCombination combination = keys[i];
            QTest::keyClick(focusWidget(), combination.key(), combination.keyboardModifiers());
        }
    }

    // What a user's own key (KEYS.INI) reaches: a command with no menu item
    // and no key of its own is bound to Ctrl+Shift+F12, ahead of the others.
    static QKeySequence userHotkey() { return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12); }
    void bindUserHotkey(int id)
    {
        std::vector<ACCEL> &table = app().haccel;
        table.insert(table.begin(),
                     ACCEL{AF_VIRTUALKEY | AF_CONTROL | AF_SHIFT, VK_F12, static_cast<std::uint16_t>(id)});
    }

    // The document's text with the given selection.
    void setText(const QByteArray &text, int anchor, int cursor)
    {
        edit()->setText(text);
        edit()->setSelection(anchor, cursor);
    }
    int cursor() { return edit()->selection(EditControl::CursorSel); }
    int anchor() { return edit()->selection(EditControl::AnchorSel); }

    // Puts the editor in test mode with a switch hook that stands in for test
    // mode's own (these tests load no viewer): leaving it records the number of
    // the document then current. Test mode's own hook sees no viewer and does nothing.
    void enterStandInTestMode(QList<int> &currentWhenLeaving)
    {
        APPDATA *a = &app();
        Ring *r = &ring();
        QObject::connect(r, &Ring::aboutToSwitch, r, [a, r, &currentWhenLeaving] {
            if (a->testMode != 1)
                return;
            currentWhenLeaving << r->current()->number;
            a->testMode = 0;
        });
        a->testMode = 1;
    }

private:
    // Where a key goes: the focus widget. The offscreen platform gives none to
    // a window never shown, so the window is shown, made active and its edit
    // control focused; should the platform still name none, the edit control.
    QWidget *focusWidget()
    {
        if (!window->isVisible()) {
            window->show();
            window->activateWindow();
            if (!QTest::qWaitForWindowActive(window.get()))
                qWarning("the main window did not become active");
        }
        if (!QApplication::focusWidget())
            edit()->editorWidget()->setFocus();
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus : edit()->editorWidget();
    }

    Home m_home;
    QString m_savedOverride;
    bool m_hadStateHome;
    QByteArray m_savedStateHome;
};
