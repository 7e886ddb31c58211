#include "ring/journals.h"

#include "core/appdata.h"
#include "core/shell.h"
#include "core/statedirectory.h"
#include "ring/documentjournal.h"
#include "ring/ringfile.h"

namespace {

constexpr int kFailureTicks = 100;

} // namespace

Journals::Journals(APPDATA &app)
    : m_app(app), m_writer(&Journals::defaultFolder), m_identity(ProcessIdentity::current())
{
    connect(&m_writer, &JournalWriter::failed, this,
            [this](JournalWriter::Id, const QString &reason) { writeFailed(reason); });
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
    if (std::exchange(m_failing, true) || !m_app.shell)
        return;
    m_app.shell->showStatus(tr(" Couldn't write the recovery journal: %1").arg(reason), kFailureTicks);
}

RecordPtr<Journals> makeJournals(APPDATA &app, bool enabled)
{
    if (!enabled)
        return nullptr;
    return std::make_unique<Journals>(app);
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
    if (doc && doc->journal)
        doc->journal->discard();
}

void flushJournals(APPDATA &app)
{
    if (!app.journals)
        return;
    for (RINGFILE *doc = app.ringFirst; doc; doc = doc->next) {
        if (doc->journal)
            doc->journal->flush();
    }
    app.journals->writer().waitForWrites();
}
