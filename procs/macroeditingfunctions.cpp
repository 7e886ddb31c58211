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

MacroResult insert(APPDATA &app, const MacroCall &call)
{
    currentEdit(app)->insert(call.text(0));
    return done();
}

// Returns how many characters went: never more than the text holds.
MacroResult deleteText(APPDATA &app, const MacroCall &call)
{
    EditControl *e = currentEdit(app);
    const int length = e->textLength();
    const int start = std::clamp(call.integer(0), 0, length);
    const int count = std::clamp(call.integer(1), 0, length - start);
    e->deleteRange(start, count);
    return MacroResult::number(count);
}

MacroResult clear(APPDATA &app, const MacroCall &)
{
    currentEdit(app)->clear();
    return done();
}

MacroResult copy(APPDATA &app, const MacroCall &)
{
    currentEdit(app)->copy();
    return done();
}

MacroResult cut(APPDATA &app, const MacroCall &)
{
    currentEdit(app)->cut();
    return done();
}

MacroResult paste(APPDATA &app, const MacroCall &)
{
    currentEdit(app)->paste();
    return done();
}

MacroResult undo(APPDATA &app, const MacroCall &)
{
    return MacroResult::number(currentEdit(app)->undo() ? 0 : 1);
}

MacroResult resetUndo(APPDATA &app, const MacroCall &)
{
    currentEdit(app)->resetUndo();
    return done();
}

MacroResult queryChanged(APPDATA &app, const MacroCall &)
{
    return MacroResult::number(isModified(app.current) ? 1 : 0);
}

MacroResult setChanged(APPDATA &app, const MacroCall &call)
{
    const bool before = isModified(app.current);
    currentEdit(app)->setChanged(call.number(0) != 0);
    return MacroResult::number(before ? 1 : 0);
}

MacroResult queryWrap(APPDATA &app, const MacroCall &)
{
    return MacroResult::number(currentEdit(app)->wordWrap() ? 1 : 0);
}

MacroResult setWrap(APPDATA &app, const MacroCall &call)
{
    setDocumentWordWrap(app, currentEdit(app), call.number(0) != 0);
    return done();
}

// A switch for macros, not a count: no editor operation is under way while a
// macro function runs, so a disabled refresh is the macro's own. It comes
// back at the latest when the macro ends (endMacroRun).
MacroResult disableRefresh(APPDATA &app, const MacroCall &)
{
    if (!currentEdit(app)->isRefreshDisabled())
        currentEdit(app)->disableRefresh();
    return done();
}

MacroResult enableRefresh(APPDATA &app, const MacroCall &)
{
    if (currentEdit(app)->isRefreshDisabled())
        currentEdit(app)->enableRefresh();
    return done();
}

} // namespace

std::vector<MacroFunction> editingFunctions()
{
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
