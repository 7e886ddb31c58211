/*
 * Binds command numbers to handlers that act on the shared application record. Editing commands
 * look up the current document each time they run, so they follow a change of document and do
 * nothing without one. File and ring commands are passed on to their own functions, and the
 * toggles keep the menu's check marks in step with the state they change.
 */
#include "app/corecommands.h"

#include "app/appdata.h"
#include "app/commanddispatcher.h"
#include "app/mainwindow.h"
#include "app/menu.h"
#include "app/settings.h"
#include "markup/editcontrol.h"
#include "options/editorfonts.h"
#include "ring/filecommands.h"
#include "ring/ring.h"
#include "ring/ringfile.h"

namespace {

void toggleWordWrap(APPDATA &app)
{
    // The check mark follows the current document, so the document decides.
    EditControl *edit = currentEdit(app);
    // With a document its own wrap state is inverted, even if the check mark disagrees; without
    // one the check mark itself is flipped.
    const bool on = edit ? !edit->wordWrap() : !app.hwndMenu->isChecked(401);
    app.hwndMenu->setChecked(401, on);
    if (edit)
        edit->setWordWrap(on);
    app.client->showStatus(QStringLiteral(" Wordwrap toggled."), 20);
}

void toggleLoadGraphics(APPDATA &app)
{
    // Any nonzero value turns to 0, so the setting is 0 or 1 afterwards and matches the check
    // mark.
    app.loadGraphics = app.loadGraphics == 0 ? 1 : 0;
    app.hwndMenu->setChecked(402, app.loadGraphics == 1);
    app.client->showStatus(QStringLiteral(" Load Graphics toggled."), 20);
}

void saveSettingsNow(APPDATA &app)
{
    writeSettings(app);
    writePositions(app);
    app.client->showStatus(QStringLiteral(" Options and window position saved!"), 40);
}

} // namespace

void registerCoreCommands(CommandDispatcher &d, APPDATA &app)
{
    // The handlers hold this pointer by value, so app must outlive every call to them.
    APPDATA *a = &app;
    // Makes a handler from a void EditControl method without arguments. The method pointer is
    // copied into the inner lambda because the parameter is gone once onEdit returns.
    auto onEdit = [a](void (EditControl::*operation)()) {
        return [a, operation](int) {
            if (EditControl *edit = currentEdit(*a))
                (edit->*operation)();
        };
    };

    d.add(5, [a](int) { ringLeft(*a); });
    d.add(6, [a](int) { ringRight(*a); });
    d.add(101, [a](int) { fileNew(*a); });
    d.add(102, [a](int) { fileOpen(*a); });
    d.add(103, [a](int) { fileSave(*a); });
    d.add(104, [a](int) { fileSaveAs(*a); });
    d.add(105, [a](int) { fileSaveAll(*a); });
    d.add(106, [a](int) { fileSaveAscii(*a); });
    // Commands 108 and 110 do the same as 5 and 6, so a change to one of a pair belongs in the
    // other too.
    d.add(108, [a](int) { ringLeft(*a); });
    d.add(110, [a](int) { ringRight(*a); });
    d.add(123, [a](int) { closeFile(*a); });
    d.add(124, [a](int) { fileExit(*a); });

    d.add(201, [a](int) {
        if (EditControl *edit = currentEdit(*a))
            edit->undo();
    });
    d.add(202, onEdit(&EditControl::cut));
    d.add(203, onEdit(&EditControl::copy));
    d.add(204, onEdit(&EditControl::paste));
    d.add(205, onEdit(&EditControl::clear));
    d.add(206, [a](int) {
        if (EditControl *edit = currentEdit(*a))
            edit->setSelection(0, edit->textLength());
    });
    d.add(207, [a](int) {
        if (EditControl *edit = currentEdit(*a)) {
            // Both ends are set to the cursor, which drops the selection without moving the
            // cursor.
            const int cursor = edit->selection(EditControl::CursorSel);
            edit->setSelection(cursor, cursor);
        }
    });

    d.add(401, [a](int) { toggleWordWrap(*a); });
    d.add(402, [a](int) { toggleLoadGraphics(*a); });
    // One handler serves all five numbers and passes the id on, which tells chooseFixedFont which
    // one was picked.
    d.addRange(403, 407, [a](int id) { chooseFixedFont(*a, id); });
    d.add(411, [a](int) { saveSettingsNow(*a); });
}
