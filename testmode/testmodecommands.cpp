#include "testmode/testmodecommands.h"

#include "core/commanddispatcher.h"
#include "core/commandids.h"
#include "testmode/testmode.h"

void registerTestModeCommands(CommandDispatcher &d, TestMode &testMode)
{
    TestMode *t = &testMode;
    d.add(CmdTest, [t](int) { t->toggle(); });
    d.add(CmdFilePrint, [t](int) { t->print(); });
}
