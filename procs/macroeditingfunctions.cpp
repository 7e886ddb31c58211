#include "procs/macrofunctiongroups.h"

#include "core/appdata.h"
#include "editor/editcontrol.h"
#include "markup/editcommands.h"
#include "ring/ring.h"
#include "ring/ringfile.h"

#include <algorithm>

namespace {

MacroResult done()
{
    return MacroResult::number(0);
}

MacroResult insert(Ring &ring, const MacroCall &call)
{
    currentEdit(ring)->insert(call.text(0));
    return done();
}

// Returns how many characters went: only those of the range that the text
// holds, so a range that begins before the text takes nothing after its end.
MacroResult deleteText(Ring &ring, const MacroCall &call)
{
    EditControl *e = currentEdit(ring);
    const long length = e->textLength();
    const long from = call.integer(0);
    const long start = std::clamp(from, 0L, length);
    const long end = std::clamp(from + std::max(call.integer(1), 0), start, length);
    e->deleteRange(int(start), int(end - start));
    return MacroResult::number(end - start);
}

MacroResult clear(Ring &ring, const MacroCall &)
{
    currentEdit(ring)->clear();
    return done();
}

MacroResult copy(Ring &ring, const MacroCall &)
{
    currentEdit(ring)->copy();
    return done();
}

MacroResult cut(Ring &ring, const MacroCall &)
{
    currentEdit(ring)->cut();
    return done();
}

MacroResult paste(Ring &ring, const MacroCall &)
{
    currentEdit(ring)->paste();
    return done();
}

MacroResult undo(Ring &ring, const MacroCall &)
{
    // The answer is turned round: 0 when undo() reports success, 1 when it does not.
    return MacroResult::number(currentEdit(ring)->undo() ? 0 : 1);
}

MacroResult resetUndo(Ring &ring, const MacroCall &)
{
    currentEdit(ring)->resetUndo();
    return done();
}

MacroResult queryChanged(Ring &ring, const MacroCall &)
{
    return MacroResult::number(isModified(ring.current()) ? 1 : 0);
}

MacroResult setChanged(Ring &ring, const MacroCall &call)
{
    // Read before the change, because the macro gets the previous state back and can restore it
    // later.
    const bool before = isModified(ring.current());
    // Any nonzero number sets the state; a text without leading digits, such as "yes", reads as 0
    // and clears it.
    currentEdit(ring)->setChanged(call.number(0) != 0);
    return MacroResult::number(before ? 1 : 0);
}

MacroResult queryWrap(Ring &ring, const MacroCall &)
{
    return MacroResult::number(currentEdit(ring)->wordWrap() ? 1 : 0);
}

MacroResult setWrap(Ring &ring, const MacroCall &call)
{
    setDocumentWordWrap(ring.app(), currentEdit(ring), call.number(0) != 0);
    return done();
}

// A switch for macros, not a count: no editor operation is under way while a
// macro function runs, so a disabled refresh is the macro's own. It comes
// back at the latest when the macro ends (endMacroRun).
MacroResult disableRefresh(Ring &ring, const MacroCall &)
{
    // A second call in a row does nothing, so one hmEnableRefresh is enough to undo it.
    if (!currentEdit(ring)->isRefreshDisabled())
        currentEdit(ring)->disableRefresh();
    return done();
}

MacroResult enableRefresh(Ring &ring, const MacroCall &)
{
    // Without a disabled refresh there is nothing to undo, so a stray call is harmless to the
    // pairing.
    if (currentEdit(ring)->isRefreshDisabled())
        currentEdit(ring)->enableRefresh();
    return done();
}

} // namespace

std::vector<MacroFunction> editingFunctions()
{
    // Each row holds the name, the least and the most arguments, whether a document is needed, and
    // the handler.
    return {
        {"hmInsert", 1, 1, true, insert},
        {"hmDelete", 2, 2, true, deleteText},
        {"hmClear", 0, 0, true, clear},
        {"hmCopy", 0, 0, true, copy},
        {"hmCut", 0, 0, true, cut},
        {"hmPaste", 0, 0, true, paste},
        {"hmUndo", 0, 0, true, undo},
        {"hmResetUndo", 0, 0, true, resetUndo},
        {"hmQueryChanged", 0, 0, true, queryChanged},
        {"hmSetChanged", 1, 1, true, setChanged},
        {"hmQueryWrap", 0, 0, true, queryWrap},
        {"hmSetWrap", 1, 1, true, setWrap},
        {"hmDisableRefresh", 0, 0, true, disableRefresh},
        {"hmEnableRefresh", 0, 0, true, enableRefresh},
    };
}
