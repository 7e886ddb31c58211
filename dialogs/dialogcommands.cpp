#include "dialogs/dialogcommands.h"

#include "app/appdata.h"
#include "app/commanddispatcher.h"
#include "dialogs/anchordialog.h"
#include "dialogs/bodydialog.h"
#include "dialogs/headdialog.h"
#include "dialogs/imagedialog.h"

void registerDialogCommands(CommandDispatcher &dispatcher, APPDATA &app)
{
    APPDATA *a = &app;
    dispatcher.add(502, [a](int) { runHeadDialog(*a); });
    dispatcher.add(503, [a](int) { runBodyDialog(*a); });
    dispatcher.add(526, [a](int) { runImageDialog(*a); });
    dispatcher.add(527, [a](int) { runAnchorDialog(*a); });
}
