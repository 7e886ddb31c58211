#include "dnd/drophook.h"

#include "core/appdata.h"
#include "dnd/dropactions.h"
#include "dnd/droppablefiles.h"
#include "editor/editcontrol.h"
#include "ring/ring.h"

void installDropHook(Ring &ring, EditControl *edit)
{
    Ring *r = &ring;
    edit->setFileDropFilter(acceptsDraggedFile);
    // Queued: the drop is answered before a dialog or a file load of the
    // action runs, so the program the file came from is not kept waiting.
    QObject::connect(
        edit, &EditControl::fileDropped, edit,
        [r](const QString &path, EditControl::DropKind kind, int position) {
            runDropAction(*r, dropActionFor(r->app().options, kind), path, position);
        },
        Qt::QueuedConnection);
}
