#include "keys/hotkeytable.h"

#include "app/appdata.h"
#include "keys/builtinaccels.h"

void loadHotkeyTable(APPDATA &app)
{
    app.haccel = builtinAccelTable();
}
