#include "markup/searchcommands.h"

#include "app/appdata.h"
#include "app/commanddispatcher.h"

void registerSearchCommands(CommandDispatcher &, APPDATA &)
{
}
