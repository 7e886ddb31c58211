#include "markup/markupcommands.h"

#include "app/appdata.h"
#include "app/commanddispatcher.h"

void registerMarkupCommands(CommandDispatcher &, APPDATA &)
{
}
