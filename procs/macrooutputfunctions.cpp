#include "procs/macrofunctiongroups.h"

#include "core/appdata.h"
#include "core/productname.h"
#include "core/shell.h"
#include "procs/outputwindow.h"

namespace {

// Joins the output in order with what the macro wrote with SAY, and shows at once.
MacroResult say(APPDATA &app, const MacroCall &call)
{
    if (app.hwndOutput)
        app.hwndOutput->appendOutputNow(call.arguments.value(0) + "\r\n");
    return MacroResult::number(0);
}

MacroResult statusSay(APPDATA &app, const MacroCall &call)
{
    app.shell->showStatus(QLatin1Char(' ') + call.text(0), std::max(call.integer(1), 0));
    return MacroResult::number(0);
}

MacroResult openOutputWindow(APPDATA &app, const MacroCall &)
{
    if (app.hwndOutput)
        app.hwndOutput->showWithoutActivating();
    return MacroResult::number(0);
}

MacroResult version(APPDATA &, const MacroCall &)
{
    return MacroResult::text(QString::fromLatin1(kProductName));
}

} // namespace

std::vector<MacroFunction> outputFunctions()
{
    return {
        {"hmSay", 1, 1, false, say},
        {"hmStatusSay", 1, 2, false, statusSay},
        {"hmOpenOutputWindow", 0, 0, false, openOutputWindow},
        {"hmVersion", 0, 0, false, version},
    };
}
