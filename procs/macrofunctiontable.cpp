/*
 * Joins the function groups into one table, finds entries in it and checks calls before running
 * them. A call is looked up by name, then passed to runMacroFunction, which alone guards the
 * handlers' preconditions. endMacroRun cleans up once the macro is over.
 */
#include "procs/macrofunctiontable.h"

#include "editor/editcontrol.h"
#include "procs/macrofunctiongroups.h"
#include "ring/ring.h"
#include "ring/ringfile.h"

namespace {

std::vector<MacroFunction> allFunctions()
{
    std::vector<MacroFunction> all;
    for (const auto &group : {outputFunctions(), fileFunctions(), ringFunctions(), markupFunctions(),
                              selectionFunctions(), editingFunctions()})
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

} // namespace

const std::vector<MacroFunction> &macroFunctions()
{
    // Built on first use and not changed afterwards, so pointers from findMacroFunction stay
    // valid.
    static const std::vector<MacroFunction> functions = allFunctions();
    return functions;
}

const MacroFunction *findMacroFunction(QByteArrayView name)
{
    for (const MacroFunction &function : macroFunctions()) {
        if (name.compare(QByteArrayView(function.name), Qt::CaseInsensitive) == 0)
            return &function;
    }
    return nullptr;
}

MacroResult runMacroFunction(const MacroFunction &function, Ring *ring, const MacroCall &call)
{
    const int count = int(call.arguments.size());
    // The ring is tested here because the next check and the handler dereference it. hmInsert
    // takes exactly one argument, so none or two are refused.
    if (count < function.minArguments || count > function.maxArguments || !ring)
        return MacroResult::refused();
    if (function.needsDocument && !ring->current())
        return MacroResult::refused();
    return function.handler(*ring, call);
}

void endMacroRun(Ring &ring)
{
    for (RINGFILE *doc = ring.first(); doc; doc = doc->next) {
        // Repeated until the control reports its refresh as enabled, and done for each document,
        // since the macro may have switched between them.
        while (doc->hwndEdit->isRefreshDisabled())
            doc->hwndEdit->enableRefresh();
    }
}
