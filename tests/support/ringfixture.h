// The ring and the file code without a main window: APPDATA with a fake shell and a Ring,
// a menu that runs the ring's and the Edit menu's commands, one untitled
// document as at start, and questions answered from a script.
#pragma once

#include "core/appdata.h"
#include "core/commanddispatcher.h"
#include "core/commandids.h"
#include "core/menu.h"
#include "editor/editcontrol.h"
#include "markup/editcommands.h"
#include "ring/ring.h"
#include "ring/ringcommands.h"
#include "ring/ringfile.h"
#include "support/fakeshell.h"
#include "support/filefixture.h"
#include "support/menutrigger.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QMenuBar>

struct RingFixture : FileFixture {
    ScriptedPrompts prompts;
    QMenuBar menuBar;
    FakeShell shell;
    CommandDispatcher dispatcher;
    APPDATA data;
    Ring documents{data}; // after the shell: the documents go before its document area

    explicit RingFixture(bool wordWrap = true)
    {
        data.shell = &shell;
        data.client = shell.documentArea();
        data.prompts = &prompts;
        data.hwndMenu = new Menu(&menuBar, &menuBar);
        QObject::connect(data.hwndMenu, &Menu::command, [this](int id) { dispatcher.dispatch(id); });
        shell.runCommand = [this](int id) { dispatcher.dispatch(id); };
        data.startDir = QDir::currentPath();
        if (!data.startDir.endsWith(QLatin1Char('/')))
            data.startDir += QLatin1Char('/');
        data.hwndMenu->setChecked(CmdOptionsWordWrap, wordWrap);
        registerRingCommands(dispatcher, documents);
        registerEditCommands(dispatcher, data, [this] { return currentEdit(documents); });
        makeUntitled(documents, insertAfterCurrent(documents, makeDocument(documents, wordWrap)));
        activateCurrent(documents);
    }

    APPDATA &app() { return data; }
    Ring &ring() { return documents; }
    EditControl *edit() { return documents.current()->hwndEdit; }
    // The owner of dialogs and message boxes.
    QWidget *owner() { return data.client; }
    // The command's menu item chosen, as in the window: nothing happens while
    // it is greyed. Returns whether it ran; one without an item fails the test.
    [[nodiscard]] bool trigger(int id) { return triggerMenuItem(*data.hwndMenu, id); }
    QString title() const { return shell.title; }
    QString status() const { return shell.statusLine; }
};
