/*
 * Binds command ids to operations on whichever document is current when the command runs. Handlers
 * ask currentEdit at that moment and do nothing without a document, except Word Wrap, which then
 * flips only the menu's check mark.
 */
#include "markup/editcommands.h"

#include "core/appdata.h"
#include "core/commanddispatcher.h"
#include "core/commandids.h"
#include "core/menu.h"
#include "core/shell.h"
#include "editor/editcontrol.h"

#include <QString>

namespace {

void toggleWordWrap(APPDATA &app, EditControl *edit)
{
    // The check mark follows the current document, so the document decides.
    if (edit)
        setDocumentWordWrap(app, edit, !edit->wordWrap());
    else
        app.hwndMenu->setChecked(CmdOptionsWordWrap, !app.hwndMenu->isChecked(CmdOptionsWordWrap));
    app.shell->showStatus(QStringLiteral(" Wordwrap toggled."), 20);
}

} // namespace

void setDocumentWordWrap(APPDATA &app, EditControl *edit, bool on)
{
    edit->setWordWrap(on);
    app.hwndMenu->setChecked(CmdOptionsWordWrap, on);
}

void registerEditCommands(CommandDispatcher &d, APPDATA &app, const CurrentEdit &currentEdit)
{
    // The Word Wrap handler keeps this pointer, so app must outlive the registered handlers;
    // currentEdit is copied into them.
    APPDATA *a = &app;
    // Makes a handler from a member function without arguments or result. Undo returns a bool and
    // so needs its own lambda.
    auto onEdit = [currentEdit](void (EditControl::*operation)()) {
        return [currentEdit, operation](int) {
            if (EditControl *edit = currentEdit())
                (edit->*operation)();
        };
    };

    d.add(CmdEditUndo, [currentEdit](int) {
        if (EditControl *edit = currentEdit())
            edit->undo();
    });
    d.add(CmdEditCut, onEdit(&EditControl::cut));
    d.add(CmdEditCopy, onEdit(&EditControl::copy));
    d.add(CmdEditPaste, onEdit(&EditControl::paste));
    d.add(CmdEditClear, onEdit(&EditControl::clear));
    d.add(CmdEditSelectAll, [currentEdit](int) {
        if (EditControl *edit = currentEdit())
            edit->setSelection(0, edit->textLength());
    });
    d.add(CmdEditDeselectAll, [currentEdit](int) {
        if (EditControl *edit = currentEdit()) {
            // Collapses to the caret's end of the selection, so the caret stays put: anchor 3 and
            // cursor 10 become 10 and 10.
            const int cursor = edit->selection(EditControl::CursorSel);
            edit->setSelection(cursor, cursor);
        }
    });
    d.add(CmdOptionsWordWrap, [a, currentEdit](int) { toggleWordWrap(*a, currentEdit()); });
}

void insertPickedText(const APPDATA &app, EditControl *current, const QString &text)
{
    // Only a null text is skipped; an empty one that is not null still replaces the selection,
    // which deletes it.
    if (app.testMode == 0 && current && !text.isNull())
        current->insert(text);
}
