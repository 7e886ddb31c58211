#include "dialogs/dialogcommands.h"

#include "core/appdata.h"
#include "core/commanddispatcher.h"
#include "core/commandids.h"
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
    dispatcher.add(CmdPageHead, [a](int) { runHeadDialog(*a); });
    dispatcher.add(CmdPageBody, [a](int) { runBodyDialog(*a); });
    dispatcher.add(CmdPageDefinitionTerm, [a](int) { runDefinitionDialog(*a); });
    dispatcher.add(CmdPageRule, [a](int) { runRuleDialog(*a); });
    dispatcher.add(CmdPageImage, [a](int) { runImageDialog(*a); });
    dispatcher.add(CmdPageAnchor, [a](int) { runAnchorDialog(*a); });
    dispatcher.add(CmdPageAsciiCode, [a](int) { runAsciiCodeDialog(*a); });
    dispatcher.add(CmdStylesFontSize, [a](int) {
        runFontSizeDialog(*a, a->options.relativeFontSizes, a->options.tagsLowercase);
    });
}
