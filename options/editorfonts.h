// The font commands of the Options menu.
#pragma once

struct APPDATA;

// The fixed fonts: move the check mark and give the current document the font.
void chooseFixedFont(APPDATA &app, int commandId);
