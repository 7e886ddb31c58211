#include "markup/searchcommands.h"

#include "app/appdata.h"
#include "app/commanddispatcher.h"
#include "app/mainwindow.h"
#include "markup/gotoline.h"
#include "markup/searchcommand.h"
#include "markup/searchstate.h"
#include "ring/ringfile.h"

void registerSearchCommands(CommandDispatcher &d, APPDATA &app)
{
    APPDATA *a = &app;
    d.addRange(301, 303, [a](int id) {
        if (!a->current)
            return;
        const int result =
            searchCommand(a->client, a->current->hwndEdit, id - 301, SearchState::shared(), *a->prompts);
        if (result == SearchNotFound)
            a->client->showStatus(QStringLiteral(" Could not find search term!"), 40);
    });
    d.add(304, [a](int) {
        if (a->current)
            goToLine(a->client, a->current->hwndEdit, *a->prompts);
    });
}
