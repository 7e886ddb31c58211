// The first record of a recovery journal: who wrote it, which document it
// keeps and what the edits after it apply to.
#pragma once

#include "core/filecodec.h"
#include "core/processidentity.h"
#include "core/staterecord.h"
#include "ring/filestamp.h"

#include <QString>

struct JournalHeader {
    // What the first edit applies to: an empty text, the document's file as
    // it was (its stamp and the SHA-256 of its bytes), or nothing known, so
    // that only a snapshot gives the text.
    enum class Base { Empty, File, None };

    int version = 1;
    ProcessIdentity writer;
    qint64 createdMs = 0;
    QString fileName; // empty for an untitled document
    int untitled = 0; // its number then
    int serial = 0;   // the document's, in its run: the order documents were made in
    FileFormat format;
    Base base = Base::Empty;
    // The document's file as the document knew it (loaded or last saved),
    // whatever the base; invalid when it knew none.
    FileStamp baseStamp;
    QByteArray baseHash; // hex; empty while unknown

    [[nodiscard]] StateRecord::Fields toFields() const;
    // False when the fields do not make a header this program can read.
    static bool fromFields(const StateRecord::Fields &fields, JournalHeader *header);
};
