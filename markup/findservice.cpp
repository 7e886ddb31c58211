#include "markup/findservice.h"

#include "markup/editcontrol.h"

int findService(EditControl *edit, const QString &text, int start, int stop, bool caseSensitive)
{
    MLE_SEARCHDATA record;
    record.find = text;
    record.start = start;
    record.stop = stop;
    const int flags = EditControl::SelectMatch | (caseSensitive ? EditControl::CaseSensitive : 0);
    if (!edit->search(record, flags))
        return -1;
    return edit->selection(EditControl::CursorSel);
}
