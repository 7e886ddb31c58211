#include "markup/searchcommand.h"

#include "core/lineends.h"
#include "core/prompts.h"
#include "markup/editcontrol.h"
#include "markup/replaceall.h"
#include "markup/replacepromptdialog.h"
#include "markup/searchdialog.h"
#include "markup/searchstate.h"

namespace {

// Runs the Search or Search/Replace dialog; the option bits, or 0 when cancelled.
quint32 askForSearch(QWidget *owner, bool replaceMode, SearchState &state, Prompts &prompts)
{
    SearchDialog dialog(replaceMode, state, owner);
    const int result = prompts.runDialog(&dialog);
    if (result != QDialog::Accepted && result != SearchDialog::ChangeAllResult)
        return 0;
    state.findText = dialog.findText();
    state.replaceText = dialog.replaceText();
    state.findHistory.enter(state.findText);
    state.replaceHistory.enter(state.replaceText);
    return searchOptionBits(dialog.choices(result));
}

int askToReplace(QWidget *owner, EditControl *edit, const QString &findText, Prompts &prompts)
{
    edit->enableRefresh();
    ReplacePromptDialog dialog(findText, owner);
    const int answer = prompts.runDialog(&dialog);
    edit->disableRefresh();
    return answer;
}

// Replaces every match from the record's start to its stop in one edit, so
// that the work stays linear in the text however many matches there are.
void replaceRest(EditControl *edit, const MLE_SEARCHDATA &record, bool caseSensitive)
{
    const int from = record.start < 0 ? edit->selection(EditControl::CursorSel) : record.start;
    const int to = record.stop < 0 ? edit->textLength() : record.stop;
    if (from >= to)
        return;
    const ReplaceAllResult result =
        replaceAll(edit->textRange(from, to - from), withLfLineEnds(record.find.toUtf8()),
                   withLfLineEnds(record.replace.toUtf8()), caseSensitive);
    if (result.count == 0)
        return;
    const int spanStart = from + result.spanStart;
    edit->replaceRange(spanStart, result.spanLength, result.replaced);
    const int cursor = spanStart + result.replacedLength;
    edit->setSelection(cursor, cursor);
}

} // namespace

int searchCommand(QWidget *owner, EditControl *edit, int mode, SearchState &state, Prompts &prompts)
{
    const int minSel = edit->selection(EditControl::MinSel);
    const int maxSel = edit->selection(EditControl::MaxSel);
    if (mode != FindNextMode || state.options == 0) {
        const quint32 options = askForSearch(owner, mode == ReplaceMode, state, prompts);
        if (options == 0)
            return SearchCancelled;
        state.options = options;
    }

    // The prompt's Change All turns the prompt off for this command only.
    quint32 options = state.options;
    const bool caseSensitive = options & SearchCaseSensitive;
    const bool replacing = options & SearchReplaceMode;
    const int flags = EditControl::SelectMatch | (caseSensitive ? EditControl::CaseSensitive : 0);
    MLE_SEARCHDATA record;
    record.find = state.findText;
    record.replace = state.replaceText;
    if (options & SearchSelected) {
        record.start = options & SearchEntireScope ? minSel : -1;
        record.stop = maxSel;
    } else {
        record.start = options & SearchEntireScope ? 0 : -1;
        record.stop = -1;
    }

    edit->disableRefresh();
    edit->beginUndoGroup();
    bool found = false;
    do {
        if (replacing && (options & SearchChangeAll) && !(options & SearchPrompt)) {
            replaceRest(edit, record, caseSensitive);
            found = false;
            break;
        }
        found = edit->search(record, flags);
        if (!found || !replacing)
            continue;
        bool replace = true;
        if (options & SearchPrompt) {
            switch (askToReplace(owner, edit, state.findText, prompts)) {
            case ReplacePromptDialog::Yes:
                break;
            case ReplacePromptDialog::No:
                replace = false;
                break;
            case ReplacePromptDialog::ChangeAll:
                options &= ~quint32(SearchPrompt);
                break;
            default:
                found = false;
                continue;
            }
        }
        if (replace) {
            edit->insert(record.replace);
            const int after = edit->selection(EditControl::CursorSel);
            // The end of a selected scope moves with the text, so that the
            // replacements neither stop short of it nor run past it.
            if (record.stop >= 0)
                record.stop += after - (record.start + record.foundLength);
            record.start = after;
        } else {
            record.start += record.foundLength;
        }
    } while (found && (options & SearchChangeAll));
    edit->endUndoGroup();
    edit->enableRefresh();
    return found ? SearchFound : SearchNotFound;
}
