/*
 * Sets the editor font from a menu command or from the font dialog, and keeps the font index, the
 * checked menu item and the document's font in step.
 */
#include "options/editorfonts.h"

#include "core/appdata.h"
#include "core/commandids.h"
#include "core/fontstring.h"
#include "core/menu.h"
#include "core/prompts.h"
#include "editor/editcontrol.h"
#include "markup/editorfont.h"

namespace {

void moveCheckMark(APPDATA &app, int fontIndex)
{
    // Must run before fontIndex is overwritten, since the old index finds the item to uncheck.
    // Item ids follow the index: index 5 is item 408.
    app.hwndMenu->setChecked(CmdOptionsFontSystemProportional + app.fontIndex, false);
    app.fontIndex = fontIndex;
    app.hwndMenu->setChecked(CmdOptionsFontSystemProportional + app.fontIndex, true);
}

} // namespace

void chooseFixedFont(APPDATA &app, EditControl *edit, int commandId)
{
    moveCheckMark(app, commandId - CmdOptionsFontSystemProportional);
    applyEditorFont(app, edit);
}

void chooseOtherFont(APPDATA &app, EditControl *edit)
{
    // Without a document the dialog starts from the font that app's settings name.
    const QFont initial = edit ? edit->editorFont() : fontFromFontString(currentFontString(app));
    const std::optional<QFont> chosen = app.prompts->fontDialog(app.client, initial);
    if (!chosen)
        return;
    // The document gets the font as chosen; the string keeps what it can say of it.
    if (edit)
        edit->setEditorFont(*chosen);
    moveCheckMark(app, kOtherFontIndex);
    app.fontString = fontStringFromFont(*chosen);
}
