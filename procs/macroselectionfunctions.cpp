#include "procs/macrofunctiongroups.h"

#include "core/appdata.h"
#include "editor/editcontrol.h"
#include "markup/editsearch.h"
#include "markup/gotoline.h"
#include "ring/ring.h"
#include "ring/ringfile.h"

namespace {

// An empty or omitted start searches from the cursor, an empty or omitted end
// to the end of the text; the match is selected. A negative start or end is
// the search record's -1 (the cursor, the end), which macros may pass as such.
MacroResult find(Ring &ring, const MacroCall &call)
{
    MLE_SEARCHDATA search;
    search.find = call.text(0);
    search.start = call.isEmpty(1) ? -1 : std::max(call.integer(1), -1);
    search.stop = call.isEmpty(2) ? -1 : std::max(call.integer(2), -1);
    const int flags = SelectMatch | (call.number(3) != 0 ? MatchCase : 0);
    if (!searchEdit(currentEdit(ring), search, flags))
        return MacroResult::number(-1);
    return MacroResult::number(currentEdit(ring)->selection(EditControl::CursorSel));
}

MacroResult goToLine(Ring &ring, const MacroCall &call)
{
    EditControl *e = currentEdit(ring);
    const int start = e->charFromLine(goToLineIndex(call.integer(0), e->lineCount()));
    e->setSelection(start, start);
    return MacroResult::number(0);
}

// Lines count from 1 for macros; the edit control counts them from 0.
MacroResult charFromLine(Ring &ring, const MacroCall &call)
{
    const int line = call.integer(0);
    return MacroResult::number(line > 0 ? currentEdit(ring)->charFromLine(line - 1) : -1);
}

MacroResult lineFromChar(Ring &ring, const MacroCall &call)
{
    return MacroResult::number(currentEdit(ring)->lineFromChar(std::max(call.integer(0), 0)) + 1);
}

MacroResult lineCount(Ring &ring, const MacroCall &)
{
    return MacroResult::number(currentEdit(ring)->lineCount());
}

MacroResult lineLength(Ring &ring, const MacroCall &call)
{
    EditControl *e = currentEdit(ring);
    // The argument is a character position, not a line number: the length is that of the line
    // holding it.
    return MacroResult::number(e->lineLength(e->lineFromChar(std::max(call.integer(0), 0))));
}

MacroResult textLength(Ring &ring, const MacroCall &)
{
    return MacroResult::number(currentEdit(ring)->textLength());
}

// Any kind not named gives both ends in one number: the start in the low 16
// bits, the end in the high 16.
MacroResult querySel(Ring &ring, const MacroCall &call)
{
    const EditControl *e = currentEdit(ring);
    const QByteArray kind = call.arguments.value(0).toUpper();
    if (kind == "MIN")
        return MacroResult::number(e->selection(EditControl::MinSel));
    if (kind == "MAX")
        return MacroResult::number(e->selection(EditControl::MaxSel));
    if (kind == "ANCHOR")
        return MacroResult::number(e->selection(EditControl::AnchorSel));
    if (kind == "CURSOR")
        return MacroResult::number(e->selection(EditControl::CursorSel));
    // Start 5 and end 9 give 5 + 9 * 65536 = 589829. Positions above 65535 lose their upper bits
    // here, so long texts need MIN and MAX.
    const long low = e->selection(EditControl::MinSel) & 0xffff;
    const long high = e->selection(EditControl::MaxSel) & 0xffff;
    return MacroResult::number(low | high << 16);
}

MacroResult setSel(Ring &ring, const MacroCall &call)
{
    currentEdit(ring)->setSelection(std::max(call.integer(0), 0), std::max(call.integer(1), 0));
    return MacroResult::number(0);
}

MacroResult querySelText(Ring &ring, const MacroCall &)
{
    return MacroResult::text(currentEdit(ring)->selectedText());
}

MacroResult selectAll(Ring &ring, const MacroCall &)
{
    currentEdit(ring)->setSelection(0, currentEdit(ring)->textLength());
    return MacroResult::number(0);
}

MacroResult deselectAll(Ring &ring, const MacroCall &)
{
    // Read before the selection collapses, so the cursor stays where it was, at whichever end of
    // the selection that is.
    const int cursor = currentEdit(ring)->selection(EditControl::CursorSel);
    currentEdit(ring)->setSelection(cursor, cursor);
    return MacroResult::number(0);
}

} // namespace

std::vector<MacroFunction> selectionFunctions()
{
    return {
        {"hmFind", 1, 4, true, find},
        {"hmGoToLine", 1, 1, true, goToLine},
        {"hmCharFromLine", 1, 1, true, charFromLine},
        {"hmLineFromChar", 1, 1, true, lineFromChar},
        {"hmQueryLineCount", 0, 0, true, lineCount},
        {"hmQueryLineLength", 1, 1, true, lineLength},
        {"hmQueryTextLength", 0, 0, true, textLength},
        {"hmQuerySel", 1, 1, true, querySel},
        {"hmSetSel", 2, 2, true, setSel},
        {"hmQuerySelText", 0, 0, true, querySelText},
        {"hmSelectAll", 0, 0, true, selectAll},
        {"hmDeselectAll", 0, 0, true, deselectAll},
    };
}
