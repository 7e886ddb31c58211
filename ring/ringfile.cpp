#include "ring/ringfile.h"

#include "core/appdata.h"
#include "core/commandids.h"
#include "core/menu.h"
#include "core/shell.h"
#include "editor/editcontrol.h"
#include "markup/editorfont.h"
#include "ring/documentjournal.h"
#include "ring/journals.h"
#include "ring/ring.h"

#include <memory>

namespace {

// How long a note on the document stays in the status line: longer than the
// edit control waits to tell again that a wrap still runs in the background.
constexpr int kNoticeTicks = 50;

} // namespace

RINGFILE::RINGFILE(Ring &ring, int serial, bool wordWrap) : serial(serial)
{
    APPDATA &app = ring.app();
    hwndEdit = new EditControl(app.shell->documentArea());
    hwndEdit->setObjectName(QStringLiteral("edit%1").arg(30000 + serial));
    app.shell->adoptEditControl(hwndEdit);
    applyEditorFont(app, hwndEdit);
    hwndEdit->setWordWrap(wordWrap);
    // Why a document shows no word wrap reaches the status line after the
    // command that made it large, and the Word Wrap check follows its wrap.
    EditControl *edit = hwndEdit;
    QObject::connect(
        hwndEdit, &EditControl::notice, hwndEdit,
        [&ring, &app, edit](const QString &text) {
            if (currentEdit(ring) != edit)
                return;
            if (app.hwndMenu)
                app.hwndMenu->setChecked(CmdOptionsWordWrap, edit->wordWrap());
            if (!text.isEmpty())
                app.shell->showStatus(text, kNoticeTicks);
        },
        Qt::QueuedConnection);
    if (ring.journals())
        journal = std::make_unique<DocumentJournal>(*ring.journals(), this);
}

RINGFILE::~RINGFILE()
{
    // Before the text it follows.
    journal.reset();
    delete hwndEdit;
}

std::unique_ptr<RINGFILE> makeDocument(Ring &ring, bool wordWrap)
{
    const int serial = ring.nextSerial();
    std::unique_ptr<RINGFILE> doc(new RINGFILE(ring, serial, wordWrap));
    emit ring.documentMade(doc.get());
    return doc;
}
