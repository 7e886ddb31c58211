#include "ring/ringfile.h"

#include "core/appdata.h"
#include "core/shell.h"
#include "markup/editcontrol.h"
#include "markup/editorfont.h"

RINGFILE::RINGFILE(int serial, QWidget *area, bool wordWrap, APPDATA &app, int number, RINGFILE *next,
                   RINGFILE *prev)
    : next(next), prev(prev), serial(serial), number(number)
{
    hwndEdit = new EditControl(area);
    hwndEdit->setObjectName(QStringLiteral("edit%1").arg(30000 + serial));
    if (app.shell)
        app.shell->adoptEditControl(hwndEdit);
    applyEditorFont(app, hwndEdit);
    hwndEdit->setWordWrap(wordWrap);
}

RINGFILE::~RINGFILE()
{
    delete hwndEdit;
    hwndEdit = nullptr;
    if (next)
        next->prev = prev;
    if (prev)
        prev->next = next;
}
