#include "procs/macrofunctiontable.h"

#include "core/appdata.h"
#include "editor/editcontrol.h"
#include "procs/macrofunctiongroups.h"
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

MacroResult runMacroFunction(const MacroFunction &function, APPDATA *app, const MacroCall &call)
{
    const int count = int(call.arguments.size());
    if (count < function.minArguments || count > function.maxArguments || !app)
        return MacroResult::refused();
    if (function.needsDocument && !app->current)
        return MacroResult::refused();
    return function.handler(*app, call);
}

void endMacroRun(APPDATA &app)
{
    for (const auto &doc : app.documents) {
        while (doc->hwndEdit->isRefreshDisabled())
            doc->hwndEdit->enableRefresh();
    }
}
