/*
 * Ties the open documents to one shared journal writer and reports its failures on the status
 * line. makeJournals gives null when journals are turned off, and the free functions pass over a
 * document without a journal, so their callers need not ask whether there is one.
 */
#include "ring/journals.h"

#include "core/appdata.h"
#include "core/shell.h"
#include "core/statedirectory.h"
#include "ring/documentjournal.h"
#include "ring/ring.h"
#include "ring/ringfile.h"

namespace {

constexpr int kFailureTicks = 100;

} // namespace

Journals::Journals(Ring &ring)
    : m_ring(ring), m_writer(&Journals::defaultFolder), m_identity(ProcessIdentity::current())
{
    connect(&m_writer, &JournalWriter::failed, this,
            [this](JournalWriter::Id, const QString &reason) { writeFailed(reason); });
    // A success of any journal, not just the one that failed, lets the next failure be shown
    // again.
    connect(&m_writer, &JournalWriter::succeeded, this, [this] { m_failing = false; });
}

Journals::~Journals() = default;

QString Journals::defaultFolder()
{
    return StateDirectory::folder(QStringLiteral("recovery"));
}

void Journals::writeFailed(const QString &reason)
{
    // Once, until a write succeeds again: editing goes on either way.
    if (std::exchange(m_failing, true) || !m_ring.app().shell)
        return;
    m_ring.app().shell->showStatus(tr(" Couldn't write the recovery journal: %1").arg(reason), kFailureTicks);
}

std::unique_ptr<Journals> makeJournals(Ring &ring, bool enabled)
{
    if (!enabled)
        return nullptr;
    return std::make_unique<Journals>(ring);
}

void documentLoaded(RINGFILE *doc)
{
    if (doc->journal)
        doc->journal->loaded();
}

void documentSaved(RINGFILE *doc)
{
    if (doc->journal)
        doc->journal->saved();
}

void discardJournal(RINGFILE *doc)
{
    // Accepts a null document, which documentLoaded and documentSaved do not.
    if (doc && doc->journal)
        doc->journal->discard();
}

void flushJournals(Ring &ring)
{
    if (!ring.journals())
        return;
    // Every document is flushed before the single wait at the end, so the waiting is done once for
    // all of them and not once for each.
    for (RINGFILE *doc = ring.first(); doc; doc = doc->next) {
        if (doc->journal)
            doc->journal->flush();
    }
    ring.journals()->writer().waitForWrites();
}
