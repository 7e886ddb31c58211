/*
 * Turns the current font string into a font; without an edit control, does nothing.
 */
#include "markup/editorfont.h"

#include "core/fontstring.h"
#include "editor/editcontrol.h"

void applyEditorFont(const APPDATA &app, EditControl *edit)
{
    if (edit)
        edit->setEditorFont(fontFromFontString(currentFontString(app)));
}
