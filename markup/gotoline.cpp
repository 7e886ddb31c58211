/*
 * Turns the editor's lines, counted from 0, into the dialog's numbers, counted from 1, and back;
 * cancelling leaves the selection alone.
 */
#include "markup/gotoline.h"

#include "core/prompts.h"
#include "editor/editcontrol.h"
#include "markup/gotolinedialog.h"

#include <algorithm>

int goToLineIndex(int requested, int lineCount)
{
    // Of 10 lines, a request for 0 gives 0 and 25 gives 9; a lineCount of 0 counts as 1.
    return std::clamp(requested, 1, std::max(lineCount, 1)) - 1;
}

void goToLine(QWidget *owner, EditControl *edit, Prompts &prompts)
{
    // A text ending in a line break counts the empty line after it.
    const int lineCount = edit->lineFromChar(edit->textLength()) + 1;
    const int currentLine = edit->lineFromChar(edit->selection(EditControl::CursorSel)) + 1;
    GoToLineDialog dialog(lineCount, currentLine, owner);
    if (prompts.runDialog(&dialog) != QDialog::Accepted)
        return;
    const int position = edit->charFromLine(goToLineIndex(dialog.lineNumber(), lineCount));
    edit->setSelection(position, position);
}
