/*
 * Runs searchEdit on a record of its own; SelectMatch makes it select the match, so the cursor can
 * be read back afterwards.
 */
#include "markup/findservice.h"

#include "editor/editcontrol.h"
#include "markup/editsearch.h"

int findService(EditControl *edit, const QString &text, int start, int stop, bool caseSensitive)
{
    MLE_SEARCHDATA record;
    record.find = text;
    record.start = start;
    record.stop = stop;
    const int flags = SelectMatch | (caseSensitive ? MatchCase : 0);
    if (!searchEdit(edit, record, flags))
        return -1;
    return edit->selection(EditControl::CursorSel);
}
