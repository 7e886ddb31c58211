/*
 * Binds menu command ids to the functions that carry them out, for the dispatcher to call after
 * registration has returned.
 */
#include "options/optionscommands.h"

#include "core/appdata.h"
#include "core/commanddispatcher.h"
#include "core/commandids.h"
#include "core/menu.h"
#include "core/shell.h"
#include "options/editorfonts.h"
#include "options/optionsnotebook.h"
#include "options/productinfodialog.h"

#include <QString>

namespace {

void toggleLoadGraphics(APPDATA &app)
{
    // Any value but 0 turns to 0, so afterwards the field is 0 or 1 and the check mark can test
    // for 1.
    app.loadGraphics = app.loadGraphics == 0 ? 1 : 0;
    app.hwndMenu->setChecked(CmdOptionsLoadGraphics, app.loadGraphics == 1);
    app.shell->showStatus(QStringLiteral(" Load Graphics toggled."), 20);
}

} // namespace

void registerOptionsCommands(CommandDispatcher &d, APPDATA &app, const CurrentEdit &currentEdit,
                             const NotebookHooks &notebook)
{
    // The handlers keep this pointer, so app must outlive them. They copy currentEdit and call it
    // at each command, which gives the document current at that moment.
    APPDATA *a = &app;
    d.add(CmdOptionsLoadGraphics, [a](int) { toggleLoadGraphics(*a); });
    d.addRange(CmdOptionsFontSystemProportional, CmdOptionsFontCourier,
               [a, currentEdit](int id) { chooseFixedFont(*a, currentEdit(), id); });
    d.add(CmdHelpProductInfo, [a](int) { runProductInfoDialog(*a); });
    d.add(CmdOptionsFontOther, [a, currentEdit](int) { chooseOtherFont(*a, currentEdit()); });
    d.add(CmdOptionsOther, [a, notebook](int) { runOptionsNotebook(*a, notebook); });
}
