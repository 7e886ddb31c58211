/*
 * Connects the menu commands and the status line to a ProcessLauncher. A command gathers the
 * current document and the output options through runOptions at the moment it is carried out, then
 * calls the launcher, which returns when the run is over. The launcher's signals drive the status
 * text and its paused countdown. The handlers keep pointers to the ring, its APPDATA and the
 * special characters, so these must outlive the launcher.
 */
#include "procs/procscommands.h"

#include "core/appdata.h"
#include "core/commanddispatcher.h"
#include "core/commandids.h"
#include "core/optionsblock.h"
#include "core/prompts.h"
#include "core/shell.h"
#include "editor/editcontrol.h"
#include "procs/extprocspage.h"
#include "procs/findfile.h"
#include "procs/processlauncher.h"
#include "procs/processtablestore.h"
#include "procs/runprocessdialog.h"
#include "ring/ring.h"
#include "ring/ringfile.h"

#include <memory>
#include <utility>

namespace {

RUNOPTIONS runOptions(const Ring &ring)
{
    const APPDATA &app = ring.app();
    RUNOPTIONS options;
    options.currentFile = ring.current() ? ring.current()->fileName : QString();
    options.clearOutput = app.options.clearOutput != 0;
    options.openOutput = app.options.openOutput != 0;
    return options;
}

FindFileFunction fileFinder(const APPDATA &app)
{
    return procFileFinder(app.prompts,
                          optionText(app.options.procFilespec, int(sizeof app.options.procFilespec)),
                          app.startDir);
}

void runProcessDialog(Ring &ring, ProcessLauncher &launcher)
{
    APPDATA &app = ring.app();
    RunProcessDialog dialog(launcher.processTable(), fileFinder(app), app.client);
    if (app.prompts->runDialog(&dialog) != QDialog::Accepted)
        return;
    const PROCENTRY entry = requestEntry(dialog.request());
    // The launcher remembers the focus widget when a run starts and may return to it afterwards,
    // so the editor gets the focus first.
    if (ring.current())
        ring.current()->hwndEdit->editorWidget()->setFocus();
    launcher.runProcess(entry, runOptions(ring));
}

} // namespace

ProcessLauncher *registerProcsCommands(CommandDispatcher &d, Ring &ring, const SpecialChars &specialChars)
{
    APPDATA &app = ring.app();
    // The handlers below run after this function has returned, so they copy these pointers rather
    // than refer to its locals.
    APPDATA *a = &app;
    Ring *r = &ring;
    auto *launcher = new ProcessLauncher(app.client);
    launcher->processTable() = loadProcessTable();
    launcher->setMacroContext({r, app.client, launcher, &specialChars});
    launcher->setStoredOutputPosition(app.swpOutput);
    // What runs stays on the status line until the run ends: a countdown left
    // from an earlier text would clear it, so it waits, and goes on afterwards
    // unless the run put a text of its own there.
    struct Paused {
        QString runningText;
        int ticks = 0;
    };
    // Shared by the handlers, which fill and empty the same record; it lives as long as one of
    // them does.
    auto paused = std::make_shared<Paused>();
    QObject::connect(launcher, &ProcessLauncher::runStarted, launcher, [a, paused](const QString &text) {
        *paused = {text, a->statusTicks};
        a->shell->showStatus(text, 0);
    });
    // With 5 ticks left at the start, 5 are put back if the running text still stands; if a macro
    // has put up its own text, they are dropped. The record is emptied either way, so a second
    // call changes nothing.
    auto resumeTicks = [a, paused] {
        if (!paused->runningText.isEmpty() && a->shell->statusText() == paused->runningText)
            a->statusTicks = paused->ticks;
        *paused = {};
    };
    QObject::connect(launcher, &ProcessLauncher::runningChanged, launcher, [resumeTicks](bool running) {
        if (!running)
            resumeTicks();
    });
    // The run's other texts have no countdown of their own.
    QObject::connect(launcher, &ProcessLauncher::statusText, launcher, [a, resumeTicks](const QString &text) {
        // After a run that had begun, runningChanged(false) has already done this. A program that
        // could not be started sends no runningChanged, and its ticks are put back here.
        resumeTicks();
        a->shell->showProgress(text);
    });
    QObject::connect(launcher, &ProcessLauncher::runSucceeded, launcher, [a](const QString &runningText) {
        if (a->shell->statusText() == runningText)
            a->shell->showProgress(QString());
    });

    // The shortcut number is the id's distance from CmdFileExtProcMenu, so these ids must stay
    // consecutive and in order.
    d.addRange(CmdFileExtProc1, CmdFileExtProc9, [r, launcher](int id) {
        launcher->runShortcut(launcher->processTable(), id - CmdFileExtProcMenu, runOptions(*r));
    });
    d.add(CmdFileExtProcOther, [r, launcher](int) { runProcessDialog(*r, *launcher); });
    d.add(CmdFileOutputWindow, [launcher](int) { launcher->showOutputWindow(); });
    return launcher;
}

QWidget *makeExtProcsPage(APPDATA &app, ProcessTable &table, QWidget *parent)
{
    return new ExtProcsPage(table, app.options.clearOutput, app.options.openOutput, app.prompts,
                            fileFinder(app), parent);
}
