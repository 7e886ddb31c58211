#include "ring/documentjournal.h"

#include "editor/editcontrol.h"
#include "ring/journals.h"
#include "ring/ringfile.h"

#include <QDateTime>

#include <algorithm>

namespace {

// Written once typing pauses this long, and never later than kLongestWaitMs
// after an edit, so that a kill loses nothing typed more than a second before.
constexpr int kPauseMs = 400;
constexpr int kLongestWaitMs = 800;

} // namespace

DocumentJournal::DocumentJournal(Journals &journals, RINGFILE *doc) : m_journals(journals), m_doc(doc)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DocumentJournal::flush);
    connect(doc->hwndEdit, &EditControl::textEdited, this, &DocumentJournal::noteEdit);
    connect(doc->hwndEdit, &EditControl::textReplaced, this, &DocumentJournal::noteReplaced);
    JournalWriter &writer = journals.writer();
    connect(&writer, &JournalWriter::failed, this, &DocumentJournal::writeFailed);
    connect(&writer, &JournalWriter::succeeded, this, &DocumentJournal::written);
    // The writer refuses edits until the whole text comes.
    connect(&writer, &JournalWriter::baseLost, this, [this](JournalWriter::Id id) {
        if (id == m_id)
            writeWhole();
    });
}

DocumentJournal::~DocumentJournal()
{
    if (!m_journals.keepsOnClose()) {
        removeAll(false);
        return;
    }
    flush();
    JournalWriter &writer = m_journals.writer();
    // Made by the flush just now, perhaps: the journals it replaces go all the same.
    const bool made = m_id != 0 && !writer.pathOf(m_id).isEmpty();
    // Nothing unsaved in it: only the journals kept for a reload stay.
    if (m_id != 0 && !m_doc->hwndEdit->isChanged())
        writer.remove(std::exchange(m_id, 0));
    for (JournalWriter::Id id : m_retired)
        writer.close(id);
    for (JournalWriter::Id id : m_replaced) {
        if (made)
            writer.remove(id);
        else
            writer.close(id);
    }
    if (m_id != 0)
        writer.close(m_id);
}

void DocumentJournal::noteEdit(qint64 at, qint64 removed, const QByteArray &inserted)
{
    m_lastEditMs = QDateTime::currentMSecsSinceEpoch();
    if (!m_pending.empty()) {
        JournalRecord &last = m_pending.back();
        const qint64 lastEnd = last.at + last.bytes.size();
        // Typing runs on: one record for the run.
        if (last.type == JournalRecord::Edit && removed == 0 && at == lastEnd) {
            last.bytes += inserted;
            schedule();
            return;
        }
        // Backspace over what was just typed.
        if (last.type == JournalRecord::Edit && inserted.isEmpty() && at >= last.at &&
            at + removed == lastEnd) {
            last.bytes.chop(removed);
            if (last.bytes.isEmpty() && last.removed == 0)
                m_pending.pop_back();
            schedule();
            return;
        }
    }
    JournalRecord edit;
    edit.at = at;
    edit.removed = removed;
    edit.bytes = inserted;
    m_pending.push_back(std::move(edit));
    schedule();
}

void DocumentJournal::noteReplaced()
{
    // Whoever replaced the text retires or removes the journal first; should
    // one be open still, its edits go in as they were made, and it stays.
    m_timer.stop();
    if (m_id != 0) {
        // Without a mark: the length it would give is the new text's.
        if (!m_pending.empty())
            m_journals.writer().append(m_id, m_pending);
        m_retired.push_back(std::exchange(m_id, 0));
    }
    m_pending.clear();
    m_needSnapshot = false;
    // What the new text is, the one who replaced it says (loaded); until then it is not known.
    m_nextBase = NextBase::Unknown;
}

void DocumentJournal::schedule()
{
    if (!m_timer.isActive())
        m_pendingSince.start();
    const qint64 left = kLongestWaitMs - m_pendingSince.elapsed();
    m_timer.start(int(std::clamp<qint64>(left, 0, kPauseMs)));
}

void DocumentJournal::flush()
{
    m_timer.stop();
    EditControl *edit = m_doc->hwndEdit;
    edit->flushEdits();
    m_timer.stop();
    const bool modified = edit->isChanged();
    if (m_pending.empty() && !m_needSnapshot) {
        if (m_id != 0 && modified != m_writtenModified) {
            m_journals.writer().append(m_id, {mark(modified)});
            m_writtenModified = modified;
        }
        return;
    }
    // Renamed, or read in another format: the journal starts again, whole.
    if (m_id != 0 && (m_doc->fileName != m_fileName || m_doc->format != m_format)) {
        m_replaced.push_back(std::exchange(m_id, 0));
        m_needSnapshot = true;
    }
    // Another program changed the file the journal started on.
    if (m_id != 0 && m_onFile && FileStamp::of(m_fileName) != m_baseStamp)
        m_needSnapshot = true;
    std::vector<JournalRecord> records;
    const bool whole = m_needSnapshot;
    if (whole)
        records.push_back(snapshot());
    else
        records = std::move(m_pending);
    m_pending.clear();
    m_needSnapshot = false;
    if (m_id == 0) {
        start(std::move(records), whole);
    } else {
        records.push_back(mark(modified));
        m_journals.writer().append(m_id, records);
        if (whole)
            m_onFile = false;
    }
    m_writtenModified = modified;
}

void DocumentJournal::start(std::vector<JournalRecord> records, bool whole)
{
    const bool modified = m_doc->hwndEdit->isChanged();
    JournalHeader header;
    header.writer = m_journals.identity();
    header.createdMs = QDateTime::currentMSecsSinceEpoch();
    header.fileName = m_doc->fileName;
    header.untitled = m_doc->fileName.isEmpty() ? m_doc->number : 0;
    header.serial = m_doc->serial;
    header.format = m_doc->format;
    header.base = JournalHeader::Base::None;
    // Also under a whole text: a save of the recovered text over a file
    // another program changed since then asks first, as it would have here.
    if (!m_doc->fileName.isEmpty())
        header.baseStamp = m_doc->diskStamp;
    if (!whole && m_nextBase == NextBase::Empty) {
        header.base = JournalHeader::Base::Empty;
    } else if (!whole && m_nextBase == NextBase::File && !m_doc->fileName.isEmpty() &&
               FileStamp::of(m_doc->fileName) == m_doc->diskStamp) {
        header.base = JournalHeader::Base::File;
    } else if (!whole) {
        records = {snapshot()};
        whole = true;
    }
    records.push_back(mark(modified));
    m_fileName = m_doc->fileName;
    m_format = m_doc->format;
    m_baseStamp = header.baseStamp;
    m_onFile = header.base == JournalHeader::Base::File;
    m_made = false;
    m_id = m_journals.writer().create(header, records);
}

JournalRecord DocumentJournal::snapshot() const
{
    JournalRecord record;
    record.type = JournalRecord::Snapshot;
    record.bytes = m_doc->hwndEdit->text();
    return record;
}

JournalRecord DocumentJournal::mark(bool modified) const
{
    const EditControl *edit = m_doc->hwndEdit;
    JournalRecord record;
    record.type = JournalRecord::Mark;
    record.modified = modified;
    record.editedMs = m_lastEditMs;
    record.textBytes = edit->bytePos(edit->textLength());
    return record;
}

void DocumentJournal::loaded()
{
    removeAll(true);
    m_nextBase = NextBase::File;
}

void DocumentJournal::saved()
{
    removeAll(false);
    m_nextBase = NextBase::File;
}

void DocumentJournal::discard()
{
    removeAll(false);
}

void DocumentJournal::retire()
{
    if (m_onFile && FileStamp::of(m_fileName) != m_baseStamp)
        m_needSnapshot = true;
    flush();
    if (m_id != 0)
        m_retired.push_back(std::exchange(m_id, 0));
    m_nextBase = NextBase::Unknown;
}

void DocumentJournal::fileChanged()
{
    // Nothing unsaved: the document is about to be read again, or a journal
    // begun later takes its whole text, since the file no longer holds it.
    if ((m_id == 0 && m_pending.empty()) || !m_doc->hwndEdit->isChanged()) {
        m_nextBase = NextBase::Unknown;
        return;
    }
    m_needSnapshot = true;
    flush();
}

void DocumentJournal::writeWhole()
{
    m_needSnapshot = true;
    flush();
}

void DocumentJournal::writeRecovered(qint64 lastEditMs)
{
    m_lastEditMs = lastEditMs;
    writeWhole();
}

void DocumentJournal::removeAll(bool keepRetired)
{
    m_timer.stop();
    m_pending.clear();
    m_needSnapshot = false;
    JournalWriter &writer = m_journals.writer();
    if (m_id != 0)
        writer.remove(std::exchange(m_id, 0));
    for (JournalWriter::Id id : m_replaced)
        writer.remove(id);
    m_replaced.clear();
    if (!keepRetired) {
        for (JournalWriter::Id id : m_retired)
            writer.remove(id);
        m_retired.clear();
    }
}

void DocumentJournal::writeFailed(JournalWriter::Id id)
{
    if (id != m_id)
        return;
    // What did not reach the disk is in the text: the whole text goes at the
    // next write, into another journal when this one was not even made.
    m_needSnapshot = true;
    if (!m_made)
        m_id = 0;
}

void DocumentJournal::written(JournalWriter::Id id)
{
    if (id != m_id)
        return;
    m_made = true;
    if (m_replaced.empty())
        return;
    for (JournalWriter::Id old : m_replaced)
        m_journals.writer().remove(old);
    m_replaced.clear();
}
