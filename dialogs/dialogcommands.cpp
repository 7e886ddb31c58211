#include "dialogs/dialogcommands.h"

#include "app/appdata.h"
#include "app/commanddispatcher.h"
#include "dialogs/anchordialog.h"
#include "dialogs/asciicodedialog.h"
#include "dialogs/bodydialog.h"
#include "dialogs/definitiondialog.h"
#include "dialogs/fontsizedialog.h"
#include "dialogs/headdialog.h"
#include "dialogs/imagedialog.h"
#include "dialogs/ruledialog.h"

void registerDialogCommands(CommandDispatcher &dispatcher, APPDATA &app)
{
    APPDATA *a = &app;
    dispatcher.add(502, [a](int) { runHeadDialog(*a); });
    dispatcher.add(503, [a](int) { runBodyDialog(*a); });
    dispatcher.add(520, [a](int) { runDefinitionDialog(*a); });
    dispatcher.add(525, [a](int) { runRuleDialog(*a); });
    dispatcher.add(526, [a](int) { runImageDialog(*a); });
    dispatcher.add(527, [a](int) { runAnchorDialog(*a); });
    dispatcher.add(541, [a](int) { runAsciiCodeDialog(*a); });
    dispatcher.add(
        616, [a](int) { runFontSizeDialog(*a, a->options.relativeFontSizes, a->options.tagsLowercase); });
}
