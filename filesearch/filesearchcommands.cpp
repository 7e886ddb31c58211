#include "filesearch/filesearchcommands.h"

#include "core/appdata.h"
#include "core/commanddispatcher.h"
#include "core/commandids.h"
#include "filesearch/filesearch.h"

#include <QWidget>

FileSearch *registerFileSearchCommands(CommandDispatcher &dispatcher, APPDATA &app)
{
    auto *search = new FileSearch(app, app.client);
    dispatcher.add(CmdSearchFindInFiles, [search](int) { search->command(); });
    return search;
}
