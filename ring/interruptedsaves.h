// Saves in place that a run did not finish (killed, or its machine stopped):
// the file may be neither old nor new, and the copy of its old contents is
// offered back at the next start (see startrecovery.h).
#pragma once

#include "core/staterecord.h"

#include <QString>

#include <vector>

struct InterruptedSave {
    QString target; // the file that was being written
    QString copy;   // its contents from before that save
    StateRecord record;
};

// The saves cut short by runs that are gone. Records of copies that never
// got whole, and of saves that never touched their file, are cleared on the
// way: their file is as it was.
std::vector<InterruptedSave> findInterruptedSaves();
// Puts the old contents back into the file, then removes the copy and the
// record; false, with both kept, when the file could not be written.
bool restoreInterruptedSave(InterruptedSave &save);
// The file stays as it is; the copy and the record go.
void discardInterruptedSave(InterruptedSave &save);
