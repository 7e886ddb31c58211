#include "dialogs/dialogcommands.h"

#include "app/appdata.h"
#include "app/commanddispatcher.h"
#include "dialogs/anchordialog.h"
#include "dialogs/imagedialog.h"

void registerDialogCommands(CommandDispatcher &dispatcher, APPDATA &app)
{
    APPDATA *a = &app;
    dispatcher.add(526, [a](int) { runImageDialog(*a); });
    dispatcher.add(527, [a](int) { runAnchorDialog(*a); });
}
