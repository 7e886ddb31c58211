#include "markup/searchcommand.h"

#include "core/lineends.h"
#include "core/prompts.h"
#include "editor/editcontrol.h"
#include "markup/editsearch.h"
#include "markup/replaceall.h"
#include "markup/replacepromptdialog.h"
#include "markup/searchdialog.h"
#include "markup/searchstate.h"
#include "markup/textpattern.h"

#include <QCoreApplication>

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

// The prompt before each replacement.
enum class ReplaceStep { Replace, Skip, Stop };

// What the user answered for the match just found. Change All replaces this
// match and turns the prompt off for the rest of the command.
ReplaceStep askToReplace(QWidget *owner, EditControl *edit, const QString &findText, Prompts &prompts,
                         bool &prompt)
{
    edit->enableRefresh();
    ReplacePromptDialog dialog(findText, owner);
    const int answer = prompts.runDialog(&dialog);
    edit->disableRefresh();
    switch (answer) {
    case ReplacePromptDialog::Yes:
        return ReplaceStep::Replace;
    case ReplacePromptDialog::No:
        return ReplaceStep::Skip;
    case ReplacePromptDialog::ChangeAll:
        prompt = false;
        return ReplaceStep::Replace;
    default:
        return ReplaceStep::Stop;
    }
}

// The part of the text the search covers, from the option bits: from the
// cursor or the start of the scope, to the end of the text or of the selection.
MLE_SEARCHDATA searchScope(const SearchState &state, quint32 options, int minSel, int maxSel)
{
    MLE_SEARCHDATA record;
    record.find = state.findText;
    record.replace = state.replaceText;
    const bool entireScope = options & SearchEntireScope;
    if (options & SearchSelected) {
        record.start = entireScope ? minSel : -1;
        record.stop = maxSel;
    } else {
        record.start = entireScope ? 0 : -1;
        record.stop = -1;
    }
    return record;
}

// Replaces the match just found, or steps over it, and moves the record on;
// past one more character after an empty match, which would otherwise be
// found again at once.
void replaceStep(EditControl *edit, MLE_SEARCHDATA &record, const QByteArray &replacement, bool replace)
{
    const int emptyStep = record.foundLength == 0 ? 1 : 0;
    if (!replace) {
        record.start += record.foundLength + emptyStep;
        return;
    }
    edit->insertAsIs(replacement);
    const int after = edit->selection(EditControl::CursorSel);
    // The end of a selected scope moves with the text, so that the
    // replacements neither stop short of it nor run past it.
    if (record.stop >= 0)
        record.stop += after - (record.start + record.foundLength);
    record.start = after + emptyStep;
}

// What replaces the match just found, in buffer form: the replace text, or
// for a regular expression with what its groups captured put in as it was.
QByteArray replacementFor(EditControl *edit, const MLE_SEARCHDATA &record, const TextPattern &pattern)
{
    if (!pattern.isRegularExpression())
        return withLfLineEnds(record.replace.toUtf8());
    const QByteArray text = edit->textView();
    const long start = edit->bytePos(record.start);
    const long end = edit->bytePos(record.start + record.foundLength);
    QByteArray replacement;
    // A longer match found where an empty one stands was found by passing
    // the empty one over; so is it here.
    pattern.forEachMatch(
        text, start, end,
        [&](const TextPattern::Match &match) {
            if (match.start == start && match.end == end)
                replacement = match.replacement;
            return false;
        },
        &record.replace, end > start);
    return replacement;
}

// Replaces every match from the record's start to its stop in one edit, so
// that the work stays linear in the text however many matches there are.
void replaceRest(EditControl *edit, const MLE_SEARCHDATA &record, const TextPattern &pattern,
                 bool caseSensitive)
{
    const int from = record.start < 0 ? edit->selection(EditControl::CursorSel) : record.start;
    const int to = record.stop < 0 ? edit->textLength() : record.stop;
    if (from > to || (from == to && !pattern.isRegularExpression()))
        return;
    const ReplaceAllResult result =
        pattern.isRegularExpression()
            ? replaceAll(edit->textView(), edit->bytePos(from), edit->bytePos(to), pattern, record.replace)
            : replaceAll(edit->textRange(from, to - from), withLfLineEnds(record.find.toUtf8()),
                         withLfLineEnds(record.replace.toUtf8()), caseSensitive);
    if (result.count == 0)
        return;
    const int spanStart = from + result.spanStart;
    edit->replaceRangeAsIs(spanStart, result.spanLength, result.replaced);
    const int cursor = spanStart + result.replacedLength;
    edit->setSelection(cursor, cursor);
}

// Searches, and replaces, over the record's scope as the option bits say:
// one match, or with Change All every match. True when the last search found one.
bool runSearch(QWidget *owner, EditControl *edit, MLE_SEARCHDATA &record, const TextPattern &pattern,
               quint32 options, Prompts &prompts)
{
    const TextPattern *regex = pattern.isRegularExpression() ? &pattern : nullptr;
    const bool caseSensitive = options & SearchCaseSensitive;
    const bool replacing = options & SearchReplaceMode;
    const bool changeAll = options & SearchChangeAll;
    bool prompt = options & SearchPrompt;
    const int flags = SelectMatch | (caseSensitive ? MatchCase : 0);
    bool found = false;
    do {
        if (replacing && changeAll && !prompt) {
            replaceRest(edit, record, pattern, caseSensitive);
            return false;
        }
        found = searchEdit(edit, record, flags, regex);
        if (!found || !replacing)
            continue;
        const ReplaceStep step =
            prompt ? askToReplace(owner, edit, record.find, prompts, prompt) : ReplaceStep::Replace;
        if (step == ReplaceStep::Stop)
            return false;
        const bool replace = step == ReplaceStep::Replace;
        replaceStep(edit, record, replace ? replacementFor(edit, record, pattern) : QByteArray(), replace);
    } while (found && changeAll);
    return found;
}

} // namespace

QString patternProblem(const TextPattern &pattern)
{
    return QCoreApplication::translate("SearchCommand", " Invalid regular expression at offset %1: %2")
        .arg(pattern.errorOffset())
        .arg(pattern.errorString());
}

int searchCommand(QWidget *owner, EditControl *edit, int mode, SearchState &state, Prompts &prompts,
                  QString *problem)
{
    const int minSel = edit->selection(EditControl::MinSel);
    const int maxSel = edit->selection(EditControl::MaxSel);
    if (mode != FindNextMode || state.options == 0) {
        const quint32 options = askForSearch(owner, mode == ReplaceMode, state, prompts);
        if (options == 0)
            return SearchCancelled;
        state.options = options;
    }
    const TextPattern pattern(
        state.findText, (state.options & SearchCaseSensitive) ? LetterCase::Matched : LetterCase::Ignored,
        (state.options & SearchRegularExpression) ? PatternKind::RegularExpression : PatternKind::Plain);
    if (!pattern.isValid()) {
        if (problem)
            *problem = patternProblem(pattern);
        return SearchBadPattern;
    }
    MLE_SEARCHDATA record = searchScope(state, state.options, minSel, maxSel);
    edit->disableRefresh();
    edit->beginUndoGroup();
    const bool found = runSearch(owner, edit, record, pattern, state.options, prompts);
    edit->endUndoGroup();
    edit->enableRefresh();
    return found ? SearchFound : SearchNotFound;
}
