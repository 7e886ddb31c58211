/*
 * Binds the Find in Files command to one new search object, which the dispatcher's handler
 * captures by pointer and the caller receives.
 */
#include "filesearch/filesearchcommands.h"

#include "core/appdata.h"
#include "core/commanddispatcher.h"
#include "core/commandids.h"
#include "filesearch/filesearch.h"
#include "ring/ring.h"

#include <QWidget>

FileSearch *registerFileSearchCommands(CommandDispatcher &dispatcher, Ring &ring)
{
    auto *search = new FileSearch(ring, ring.app().client);
    dispatcher.add(CmdSearchFindInFiles, [search](int) { search->command(); });
    return search;
}
