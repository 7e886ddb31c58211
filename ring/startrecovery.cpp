#include "ring/startrecovery.h"

#include "core/appdata.h"
#include "core/prompts.h"
#include "editor/editcontrol.h"
#include "ring/documentjournal.h"
#include "ring/interruptedsaves.h"
#include "ring/journalrecovery.h"
#include "ring/journals.h"
#include "ring/ring.h"
#include "ring/ringfile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>

namespace {

QString whenText(qint64 ms)
{
    return QLocale().toString(QDateTime::fromMSecsSinceEpoch(ms), QLocale::ShortFormat);
}

QString sizeText(qint64 bytes)
{
    return QObject::tr("%1 bytes").arg(QLocale().toString(bytes));
}

// A new document after the current one with the journal's text, modified.
RINGFILE *openRecovered(Ring &ring, RecoverableJournal &journal)
{
    const RebuiltJournal &contents = journal.contents;
    const JournalHeader &header = contents.header;
    std::unique_ptr<RINGFILE> owned = makeDocument(ring, menuWordWrap(ring));
    // Taken before the move below, which hands ownership to the ring and leaves owned empty; the
    // caller still needs the document.
    RINGFILE *doc = owned.get();
    EditControl *edit = doc->hwndEdit;
    edit->setText(contents.text);
    // The undo history is cleared after the text goes in, so that undo cannot take the recovered
    // text away again. The changed mark is set although nobody has typed, because this text is not
    // yet saved in the document's file.
    edit->resetUndo();
    edit->setSelection(0, 0);
    edit->setChanged(true);
    doc->format = header.format;
    if (header.fileName.isEmpty()) {
        makeUntitled(ring, doc);
    } else {
        doc->fileName = header.fileName;
        // The file as the edits knew it: a save over a file changed since asks first.
        doc->diskStamp = contents.baseFileMatched ? FileStamp::of(header.fileName) : header.baseStamp;
        assignCopyNumber(ring, doc);
        buildTitle(doc);
    }
    insertAfterCurrent(ring, std::move(owned));
    return doc;
}

bool restoreOrReport(APPDATA &app, InterruptedSave &save)
{
    if (restoreInterruptedSave(save))
        return true;
    app.prompts->messageBox(app.client,
                            QStringLiteral("Couldn't write to file!") + QStringLiteral("\n\n") +
                                QObject::tr("The old contents stay in %1.").arg(save.copy),
                            QStringLiteral("Error"), Prompts::Buttons::Ok, Prompts::Icon::Error);
    return false;
}

// The contents a file had before a save of it was cut short, from the copy kept of them.
FileBytesReader earlierContents(const std::vector<InterruptedSave> &saves)
{
    QMap<QString, QString> copies;
    for (const InterruptedSave &save : saves)
        copies.insert(save.target, save.copy);
    return [copies](const QString &path) -> std::optional<QByteArray> {
        const auto it = copies.constFind(path);
        if (it == copies.constEnd())
            return std::nullopt;
        QFile copy(*it);
        if (!copy.open(QIODevice::ReadOnly))
            return std::nullopt;
        QByteArray bytes = copy.readAll();
        if (copy.error() != QFileDevice::NoError)
            return std::nullopt;
        return bytes;
    };
}

} // namespace

RecoveryRow journalRow(const QString &name, const RebuiltJournal &journal)
{
    RecoveryRow row;
    row.name = name;
    row.edited = whenText(journal.editedMs);
    if (journal.rebuilt) {
        row.size = sizeText(journal.text.size());
        if (journal.partial)
            row.note = QObject::tr("The journal is damaged: only what could be checked is recovered.");
        else if (journal.baseFromEarlier)
            row.note =
                QObject::tr("Recovered on the file's contents from before the save that was cut short.");
        row.choices = {{RecoveryChoice::Recover, QObject::tr("Recover")},
                       {RecoveryChoice::Discard, QObject::tr("Discard")},
                       {RecoveryChoice::Later, QObject::tr("Decide later")}};
    } else {
        row.note = journal.problem;
        row.choices = {{RecoveryChoice::Later, QObject::tr("Decide later")},
                       {RecoveryChoice::Discard, QObject::tr("Discard")}};
    }
    return row;
}

RecoveryRow interruptedSaveRow(const InterruptedSave &save)
{
    // Date and size are those of the kept copy, not of the target, which the cut-off save may have
    // left damaged.
    const QFileInfo copy(save.copy);
    RecoveryRow row;
    row.name = save.target;
    row.edited = whenText(copy.lastModified().toMSecsSinceEpoch());
    row.size = sizeText(copy.size());
    row.note = QObject::tr("Vellix was stopped while it saved this file, so it may be damaged. "
                           "Its contents from before that save are kept in %1.")
                   .arg(save.copy);
    row.choices = {{RecoveryChoice::Later, QObject::tr("Decide later")},
                   {RecoveryChoice::Recover, QObject::tr("Put the old contents back")},
                   {RecoveryChoice::Discard, QObject::tr("Keep the file as it is")}};
    return row;
}

RecoveryOutcome offerRecovery(Ring &ring, const QString &journalFolder)
{
    APPDATA &app = ring.app();
    RecoveryOutcome outcome;
    std::vector<InterruptedSave> saves = findInterruptedSaves();
    std::vector<RecoverableJournal> journals = findAbandonedJournals(journalFolder, earlierContents(saves));
    if (journals.empty() && saves.empty())
        return outcome;
    std::vector<RecoveryRow> rows;
    rows.reserve(journals.size() + saves.size());
    for (const RecoverableJournal &journal : journals)
        rows.push_back(journalRow(journal.displayName(), journal.contents));
    for (const InterruptedSave &save : saves)
        rows.push_back(interruptedSaveRow(save));
    RecoveryDialog dialog(rows, app.client);
    // Nobody chose: everything stays for the next start.
    if (app.prompts->runDialog(&dialog) != QDialog::Accepted)
        return outcome;
    const std::vector<RecoveryChoice> choices = dialog.choices();
    // The old contents first: edits made on them then open on the file as they knew it.
    QStringList restored;
    for (std::size_t i = 0; i < saves.size(); ++i) {
        const RecoveryChoice choice = choices[journals.size() + i];
        if (choice == RecoveryChoice::Recover && restoreOrReport(app, saves[i]))
            restored << saves[i].target;
        else if (choice == RecoveryChoice::Discard)
            discardInterruptedSave(saves[i]);
    }
    // Each goes right after the current document: the last first keeps them in order.
    QStringList partial;
    for (std::size_t i = journals.size(); i-- > 0;) {
        RecoverableJournal &journal = journals[i];
        if (choices[i] == RecoveryChoice::Discard) {
            journal.remove();
        } else if (choices[i] == RecoveryChoice::Recover && journal.contents.rebuilt) {
            if (journal.contents.baseFromEarlier && restored.contains(journal.contents.header.fileName))
                journal.contents.baseFileMatched = true;
            RINGFILE *doc = openRecovered(ring, journal);
            // The text is in a journal of this run before the old one goes.
            if (doc->journal) {
                doc->journal->writeRecovered(journal.contents.editedMs);
                ring.journals()->writer().waitForWrites();
            }
            if (!doc->journal || !ring.journals()->writer().pathOf(doc->journal->id()).isEmpty())
                journal.remove();
            else
                // Until a journal of this run holds the text, the old one does.
                doc->journal->replaces(ring.journals()->writer().adopt(journal.path, journal.release()));
            ++outcome.recovered;
            if (journal.contents.partial)
                partial.prepend(journal.displayName());
        }
    }
    if (!partial.isEmpty())
        outcome.note = QObject::tr(" Recovered in part (the journal was damaged): %1")
                           .arg(partial.join(QLatin1String(", ")));
    else if (outcome.recovered > 0)
        outcome.note =
            QObject::tr(" Recovered %n document(s) with unsaved changes", nullptr, outcome.recovered);
    return outcome;
}
