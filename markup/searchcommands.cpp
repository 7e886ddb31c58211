/*
 * Ties the Search menu commands to the document that is current when a command runs, not when it
 * is registered. Both handlers do nothing without one, and a search that fails reports its reason
 * as status text.
 */
#include "markup/searchcommands.h"

#include "core/appdata.h"
#include "core/commanddispatcher.h"
#include "core/commandids.h"
#include "core/shell.h"
#include "markup/gotoline.h"
#include "markup/searchcommand.h"
#include "markup/searchstate.h"

#include <QString>

void registerSearchCommands(CommandDispatcher &d, APPDATA &app, const CurrentEdit &currentEdit)
{
    APPDATA *a = &app;
    d.addRange(CmdSearchFind, CmdSearchFindNext, [a, currentEdit](int id) {
        EditControl *edit = currentEdit();
        if (!edit)
            return;
        QString problem;
        // The offset from CmdSearchFind is the SearchMode, so the command ids must keep the order
        // of that enum.
        const int result =
            searchCommand(a->client, edit, id - CmdSearchFind, SearchState::shared(), *a->prompts, &problem);
        if (result == SearchNotFound)
            a->shell->showStatus(QStringLiteral(" Could not find search term!"), 40);
        else if (result == SearchBadPattern)
            a->shell->showStatus(problem, 50);
    });
    d.add(CmdSearchGoToLine, [a, currentEdit](int) {
        if (EditControl *edit = currentEdit())
            goToLine(a->client, edit, *a->prompts);
    });
}
