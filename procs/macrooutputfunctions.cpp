#include "procs/macrofunctiongroups.h"

#include "core/appdata.h"
#include "core/productname.h"
#include "core/shell.h"
#include "procs/macrocontext.h"
#include "procs/outputwindow.h"
#include "procs/processlauncher.h"
#include "ring/ring.h"

namespace {

// The output window of the run under way; null before the first run made it.
OutputWindow *macroOutputWindow()
{
    const ProcessLauncher *launcher = macroContext().launcher;
    return launcher ? launcher->outputWindow() : nullptr;
}

// Joins the output in order with what the macro wrote with SAY, and shows at once.
MacroResult say(Ring &, const MacroCall &call)
{
    if (OutputWindow *output = macroOutputWindow())
        output->appendOutputNow(call.arguments.value(0) + "\r\n");
    return MacroResult::number(0);
}

MacroResult statusSay(Ring &ring, const MacroCall &call)
{
    ring.app().shell->showStatus(QLatin1Char(' ') + call.text(0), std::max(call.integer(1), 0));
    return MacroResult::number(0);
}

MacroResult openOutputWindow(Ring &, const MacroCall &)
{
    if (OutputWindow *output = macroOutputWindow())
        output->showWithoutActivating();
    return MacroResult::number(0);
}

MacroResult version(Ring &, const MacroCall &)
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
