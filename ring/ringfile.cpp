#include "ring/ringfile.h"

#include "core/appdata.h"
#include "core/shell.h"
#include "markup/editcontrol.h"
#include "markup/editorfont.h"

#include <memory>

RINGFILE::RINGFILE(APPDATA &app, int serial, bool wordWrap) : serial(serial)
{
    hwndEdit = new EditControl(app.shell->documentArea());
    hwndEdit->setObjectName(QStringLiteral("edit%1").arg(30000 + serial));
    app.shell->adoptEditControl(hwndEdit);
    applyEditorFont(app, hwndEdit);
    hwndEdit->setWordWrap(wordWrap);
}

RINGFILE::~RINGFILE()
{
    delete hwndEdit;
}

RecordPtr<RINGFILE> makeDocument(APPDATA &app, bool wordWrap)
{
    ++app.ringSerial;
    return std::unique_ptr<RINGFILE>(new RINGFILE(app, app.ringSerial, wordWrap));
}
