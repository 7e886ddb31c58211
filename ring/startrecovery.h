// At start, before any file is loaded: the unsaved work of runs that are gone
// (their recovery journals) and the old contents of files whose save was cut
// short, offered in one dialog.
#pragma once

#include "ring/recoverydialog.h"

#include <QString>

class Ring;
struct InterruptedSave;
struct RebuiltJournal;
class RecoverableJournal;

struct RecoveryOutcome {
    int recovered = 0; // documents opened, after the current one
    QString note;      // for the status line; empty when there is nothing to say
};

// Runs the dialog when there is anything to offer. Recovered documents are
// put after the current document, in the order they were made, modified,
// under their own names and in their own formats; the current one stays current.
RecoveryOutcome offerRecovery(Ring &ring, const QString &journalFolder);

// The lines of the dialog.
RecoveryRow journalRow(const QString &name, const RebuiltJournal &journal);
RecoveryRow interruptedSaveRow(const InterruptedSave &save);
