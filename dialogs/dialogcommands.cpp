/*
 * Ties the markup command numbers to the functions that run their dialogs. Each handler ignores
 * its int argument and asks the ring for the current document when the command runs, so
 * registering once is enough however often the user changes documents.
 */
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
#include "ring/ring.h"

void registerDialogCommands(CommandDispatcher &dispatcher, Ring &ring)
{
    // The handlers keep these two pointers, so the ring and its application data must outlive the
    // dispatcher's use of them.
    APPDATA *a = &ring.app();
    Ring *r = &ring;
    dispatcher.add(CmdPageHead, [a, r](int) { runHeadDialog(*a, r->current()); });
    dispatcher.add(CmdPageBody, [a, r](int) { runBodyDialog(*a, r->current()); });
    dispatcher.add(CmdPageDefinitionTerm, [a, r](int) { runDefinitionDialog(*a, r->current()); });
    dispatcher.add(CmdPageRule, [a, r](int) { runRuleDialog(*a, r->current()); });
    dispatcher.add(CmdPageImage, [a, r](int) { runImageDialog(*a, r->current()); });
    dispatcher.add(CmdPageAnchor, [a, r](int) { runAnchorDialog(*a, r->current()); });
    dispatcher.add(CmdPageAsciiCode, [a, r](int) { runAsciiCodeDialog(*a, r->current()); });
    // Both options are read when the command runs, so a changed setting counts from the next
    // dialog on.
    dispatcher.add(CmdStylesFontSize, [a, r](int) {
        runFontSizeDialog(*a, r->current(), a->options.relativeFontSizes, a->options.tagsLowercase);
    });
}
