/*
 * Binds three command ids to the two objects given; the handlers keep bare pointers, so both must
 * live as long as commands can arrive.
 */
#include "testmode/testmodecommands.h"

#include "core/commanddispatcher.h"
#include "core/commandids.h"
#include "testmode/livepreview.h"
#include "testmode/testmode.h"

void registerTestModeCommands(CommandDispatcher &d, TestMode &testMode, LivePreview &preview)
{
    TestMode *t = &testMode;
    LivePreview *p = &preview;
    d.add(CmdTest, [t](int) { t->toggle(); });
    d.add(CmdFilePrint, [t](int) { t->print(); });
    d.add(CmdOptionsLivePreview, [p](int) { p->toggle(); });
}
