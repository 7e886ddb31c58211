#include "options/editorfonts.h"

#include "core/appdata.h"
#include "core/commandids.h"
#include "core/menu.h"
#include "markup/editorfont.h"
#include "ring/ringfile.h"

void chooseFixedFont(APPDATA &app, int commandId)
{
    app.hwndMenu->setChecked(CmdOptionsFontSystemProportional + app.fontIndex, false);
    app.fontIndex = commandId - CmdOptionsFontSystemProportional;
    app.hwndMenu->setChecked(CmdOptionsFontSystemProportional + app.fontIndex, true);
    if (app.current)
        applyEditorFont(app, app.current->hwndEdit);
}
