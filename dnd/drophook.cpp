#include "dnd/drophook.h"

#include "core/appdata.h"
#include "dnd/dropactions.h"
#include "dnd/droppablefiles.h"
#include "editor/editcontrol.h"

void installDropHook(APPDATA &app, EditControl *edit)
{
    APPDATA *a = &app;
    edit->setFileDropFilter(acceptsDraggedFile);
    // Queued: the drop is answered before a dialog or a file load of the
    // action runs, so the program the file came from is not kept waiting.
    QObject::connect(
        edit, &EditControl::fileDropped, edit,
        [a](const QString &path, EditControl::DropKind kind, int position) {
            runDropAction(*a, dropActionFor(a->options, kind), path, position);
        },
        Qt::QueuedConnection);
}
