#include "markup/editsearch.h"

#include "core/lineends.h"
#include "markup/bytematcher.h"
#include "markup/editcontrol.h"

bool searchEdit(EditControl *edit, MLE_SEARCHDATA &data, int flags)
{
    const QByteArray needle = withLfLineEnds(data.find.toUtf8());
    if (needle.isEmpty())
        return false;
    const QByteArray text = edit->textView();
    const long from = edit->bytePos(data.start < 0 ? edit->selection(EditControl::CursorSel) : data.start);
    const long to = data.stop < 0 ? long(text.size()) : edit->bytePos(data.stop);
    if (from > to)
        return false;
    // Our own matcher rather than Scintilla's, whose case folding knows only A to Z.
    const ByteMatcher matcher(needle, flags & MatchCase);
    const qsizetype found = matcher.indexIn(text.constData(), to, from);
    if (found < 0)
        return false;
    data.start = edit->charPos(long(found));
    data.foundLength = edit->charPos(long(found + matcher.length())) - data.start;
    if (flags & SelectMatch)
        edit->setSelection(data.start, data.start + data.foundLength);
    return true;
}
