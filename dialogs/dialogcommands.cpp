#include "dialogs/dialogcommands.h"

#include "app/appdata.h"
#include "app/commanddispatcher.h"

void registerDialogCommands(CommandDispatcher &, APPDATA &)
{
}
