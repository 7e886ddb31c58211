/*
 * Binds the ring and File menu command ids to the functions that carry them out, each called with
 * the ring and without the handler's int argument.
 */
#include "ring/ringcommands.h"

#include "core/commanddispatcher.h"
#include "core/commandids.h"
#include "ring/filecommands.h"
#include "ring/ring.h"
#include "ring/ringlistdialog.h"

void registerRingCommands(CommandDispatcher &d, Ring &ring)
{
    // The handlers keep this address, so the ring must outlive any command dispatched to them.
    Ring *a = &ring;
    d.add(CmdRingButtonLeft, [a](int) { ringLeft(*a); });
    d.add(CmdRingButtonRight, [a](int) { ringRight(*a); });
    d.add(CmdFileNew, [a](int) { fileNew(*a); });
    d.add(CmdFileOpen, [a](int) { fileOpen(*a); });
    d.add(CmdFileSave, [a](int) { fileSave(*a); });
    d.add(CmdFileSaveAs, [a](int) { fileSaveAs(*a); });
    d.add(CmdFileSaveAll, [a](int) { fileSaveAll(*a); });
    d.add(CmdFileSaveAscii, [a](int) { fileSaveAscii(*a); });
    // The menu's ring commands run the same functions as the ring buttons above.
    d.add(CmdFileRingLeft, [a](int) { ringLeft(*a); });
    d.add(CmdFileRingRight, [a](int) { ringRight(*a); });
    d.add(CmdFileRingList, [a](int) { showRingList(*a); });
    d.add(CmdFileClose, [a](int) { closeFile(*a); });
    d.add(CmdFileExit, [a](int) { fileExit(*a); });
}
