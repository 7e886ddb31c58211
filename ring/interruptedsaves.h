// Saves in place that a run did not finish (killed, or its machine stopped):
// the file may be neither old nor new, and the copy of its old contents is
// offered back at the next start.
#pragma once

#include "core/staterecord.h"

#include <QString>

#include <vector>

struct APPDATA;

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

// At start, before any file is loaded: names each file and its copy and asks
// whether to put the old contents back (Yes), keep the file as it is and
// delete the copy (No), or leave both for the next start (Cancel).
void offerInterruptedSaves(APPDATA &app);
