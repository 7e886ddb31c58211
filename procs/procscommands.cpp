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
#include "ring/ringfile.h"

#include <QLabel>

#include <memory>
#include <utility>

namespace {

RUNOPTIONS runOptions(const APPDATA &app)
{
    RUNOPTIONS options;
    options.currentFile = app.current ? app.current->fileName : QString();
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

void runProcessDialog(APPDATA &app, ProcessLauncher &launcher)
{
    RunProcessDialog dialog(*app.procs, fileFinder(app), app.client);
    if (app.prompts->runDialog(&dialog) != QDialog::Accepted)
        return;
    const PROCENTRY entry = requestEntry(dialog.request());
    if (app.current)
        app.current->hwndEdit->editorWidget()->setFocus();
    launcher.runProcess(entry, runOptions(app));
}

} // namespace

ProcessLauncher *registerProcsCommands(CommandDispatcher &d, APPDATA &app)
{
    loadProcessTable(app);
    APPDATA *a = &app;
    auto *launcher = new ProcessLauncher(app.client);
    launcher->setMacroContext({a, app.client});
    launcher->setStoredOutputPosition(app.swpOutput);
    // What runs stays on the status line until the run ends: a countdown left
    // from an earlier text would clear it, so it waits, and goes on afterwards
    // unless the run put a text of its own there.
    struct Paused {
        QString runningText;
        int ticks = 0;
    };
    auto paused = std::make_shared<Paused>();
    QObject::connect(launcher, &ProcessLauncher::runStarted, launcher, [a, paused](const QString &text) {
        *paused = {text, a->statusTicks};
        a->shell->showStatus(text, 0);
    });
    auto resumeTicks = [a, paused] {
        if (!paused->runningText.isEmpty() && a->hwndStatus->text() == paused->runningText)
            a->statusTicks = paused->ticks;
        *paused = {};
    };
    QObject::connect(launcher, &ProcessLauncher::runningChanged, launcher, [resumeTicks](bool running) {
        if (!running)
            resumeTicks();
    });
    // The run's other texts have no countdown of their own.
    QObject::connect(launcher, &ProcessLauncher::statusText, launcher, [a, resumeTicks](const QString &text) {
        resumeTicks();
        a->shell->showProgress(text);
    });
    QObject::connect(launcher, &ProcessLauncher::runSucceeded, launcher, [a](const QString &runningText) {
        if (a->hwndStatus->text() == runningText)
            a->shell->showProgress(QString());
    });
    QObject::connect(launcher, &ProcessLauncher::outputWindowCreated, launcher,
                     [a](OutputWindow *window) { a->hwndOutput = window; });

    d.addRange(CmdFileExtProc1, CmdFileExtProc9, [a, launcher](int id) {
        launcher->runShortcut(*a->procs, id - CmdFileExtProcMenu, runOptions(*a));
    });
    d.add(CmdFileExtProcOther, [a, launcher](int) { runProcessDialog(*a, *launcher); });
    d.add(CmdFileOutputWindow, [launcher](int) { launcher->showOutputWindow(); });
    return launcher;
}

QWidget *makeExtProcsPage(APPDATA &app, QWidget *parent)
{
    return new ExtProcsPage(*app.procs, app.options.clearOutput, app.options.openOutput, app.prompts,
                            fileFinder(app), parent);
}
