#include "markup/editsearch.h"

#include "core/lineends.h"
#include "editor/editcontrol.h"
#include "markup/bytematcher.h"
#include "markup/textpattern.h"

#include <algorithm>

namespace {

bool searchRegex(EditControl *edit, MLE_SEARCHDATA &data, int flags, const TextPattern &regex)
{
    const int fromChar = data.start < 0 ? edit->selection(EditControl::CursorSel) : data.start;
    const int toChar = data.stop < 0 ? edit->textLength() : data.stop;
    // Compared before they become bytes, which stop at the end of the text:
    // a start past the end (one step on from an empty match there) finds nothing.
    if (fromChar > toChar)
        return false;
    const long from = edit->bytePos(fromChar);
    const long to = edit->bytePos(toChar);
    const std::optional<TextPattern::Match> found =
        regex.firstMatch(edit->textView(), from, to, data.start < 0);
    if (!found)
        return false;
    data.start = edit->charPos(long(found->start));
    data.foundLength = edit->charPos(long(found->end)) - data.start;
    if (flags & SelectMatch)
        edit->setSelection(data.start, data.start + data.foundLength);
    return true;
}

} // namespace

bool searchEdit(EditControl *edit, MLE_SEARCHDATA &data, int flags, const TextPattern *regex)
{
    if (regex)
        return searchRegex(edit, data, flags, *regex);
    const QByteArray needle = withLfLineEnds(data.find.toUtf8());
    if (needle.isEmpty())
        return false;
    const long from = edit->bytePos(data.start < 0 ? edit->selection(EditControl::CursorSel) : data.start);
    const long to = edit->bytePos(data.stop < 0 ? edit->textLength() : data.stop);
    if (from > to)
        return false;
    // Our own matcher rather than Scintilla's, whose case folding knows only A to Z.
    const ByteMatcher matcher(needle, flags & MatchCase);
    qsizetype found = -1;
    if (!edit->textViewCopies()) {
        found = matcher.indexIn(edit->textView().constData(), to, from);
    } else {
        // The text is a copy here: made a window at a time, each reaching far
        // enough past its end for a match that starts within it, rather than
        // all at once.
        constexpr long kWindow = 1 << 20;
        for (long start = from; start < to && found < 0; start += kWindow) {
            const QByteArray window =
                edit->textBytes(start, std::min<long>(kWindow + matcher.length() - 1, to - start));
            // A matcher of its own: one remembers where it looked by the
            // text's address, which the next window may reuse.
            const qsizetype at =
                ByteMatcher(needle, flags & MatchCase).indexIn(window.constData(), window.size(), 0);
            if (at >= 0 && at < kWindow)
                found = start + at;
        }
    }
    if (found < 0)
        return false;
    data.start = edit->charPos(long(found));
    data.foundLength = edit->charPos(long(found + matcher.length())) - data.start;
    if (flags & SelectMatch)
        edit->setSelection(data.start, data.start + data.foundLength);
    return true;
}
