// The font commands of the Options menu.
#pragma once

class EditControl;
struct APPDATA;

// The fixed fonts: move the check mark and give edit (the current document) the font.
void chooseFixedFont(APPDATA &app, EditControl *edit, int commandId);
// Other Font: the font dialog, starting from the current document's font. A
// choice becomes the custom font (fontIndex 5, its font string, item 408
// checked); cancelling changes nothing.
void chooseOtherFont(APPDATA &app, EditControl *edit);
