#include "procs/macrofunctions.h"

#include "procs/macrocontext.h"
#include "procs/macrofunctiontable.h"
#include "procs/macrorunner.h"
#include "procs/macrothread.h"
#include "procs/rexxresult.h"

#include <string>
#include <vector>

namespace {

// The variables are set in the macro's own pool, which only the macro's
// thread may reach. The name is a symbol: a stem in any letter case.
void setVariables(const QList<std::pair<QByteArray, QByteArray>> &variables)
{
    for (const auto &[name, value] : variables) {
        SHVBLOCK request{};
        MAKERXSTRING(request.shvname, const_cast<char *>(name.constData()), ULONG(name.size()));
        MAKERXSTRING(request.shvvalue, const_cast<char *>(value.constData()), ULONG(value.size()));
        request.shvcode = RXSHV_SYSET;
        RexxVariablePool(&request);
    }
}

// One entry point for every function: the interpreter passes the name.
APIRET APIENTRY macroFunctionEntry(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING result)
{
    const MacroFunction *function = findMacroFunction(name);
    if (!function)
        return MacroResult::Refused;
    MacroCall call;
    for (ULONG i = 0; i < argc; ++i)
        call.arguments << (argv[i].strptr ? QByteArray(argv[i].strptr, qsizetype(argv[i].strlength))
                                          : QByteArray());
    MacroResult answer = MacroResult::refused();
    MacroRunner::callInEditorThread([&] { answer = runMacroFunction(*function, macroContext().ring, call); });
    if (answer.status != MacroResult::Done)
        return answer.status;
    setVariables(answer.variables);
    setRexxResult(*result, answer.value);
    return 0;
}

} // namespace

void registerMacroFunctions()
{
    MacroThread::instance().post([] {
        for (const MacroFunction &function : macroFunctions())
            RexxRegisterFunctionExe(function.name,
                                    reinterpret_cast<RexxFunctionHandler *>(&macroFunctionEntry));
    });
}

void deregisterMacroFunctions()
{
    // The names go with the job: it may run while the program's end destroys
    // the table of functions, which was made after the thread.
    std::vector<std::string> names;
    for (const MacroFunction &function : macroFunctions())
        names.emplace_back(function.name);
    MacroThread::instance().post([names = std::move(names)] {
        for (const std::string &name : names)
            RexxDeregisterFunction(name.c_str());
    });
}
