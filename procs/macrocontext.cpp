/*
 * Stores the shared record; setting it copies the pointers, not the objects behind them.
 */
#include "procs/macrocontext.h"

namespace {

MACROCONTEXT g_context;

} // namespace

const MACROCONTEXT &macroContext()
{
    return g_context;
}

void setMacroContext(const MACROCONTEXT &context)
{
    g_context = context;
}
