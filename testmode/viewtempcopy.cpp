/*
 * Writes a document's text under one fixed file name and deletes it later, judging ownership by a
 * FileStamp taken right after the save: the file counts as this editor's own only while its stamp
 * equals m_written. write() first removes the old copy, checks the target, saves, and then records
 * path and stamp, which lets a later editor make the same comparison in reclaimLeftovers().
 */
#include "testmode/viewtempcopy.h"

#include "core/appdata.h"
#include "core/prompts.h"
#include "core/statedirectory.h"
#include "ring/fileio.h"
#include "ring/ringfile.h"

#include <QDir>
#include <QFile>
#include <QObject>

const QString ViewTempCopy::kName = QStringLiteral("VIEWTEMP.HTM");

ViewTempCopy::ViewTempCopy(APPDATA &app) : m_app(app)
{
}

QString ViewTempCopy::path() const
{
    return m_path;
}

QUrl ViewTempCopy::url() const
{
    // This relative URL counts from the current directory, so it reaches the copy only if write()
    // put it there.
    if (m_document && m_document->fileName.isEmpty())
        return QUrl(QStringLiteral("file:") + kName);
    return QUrl::fromLocalFile(m_path);
}

QString ViewTempCopy::recordFolder()
{
    return StateDirectory::folder(QStringLiteral("viewtemp"));
}

// Copies recorded by editors that are gone: each one still as written is removed, and so is
// every such record.
void ViewTempCopy::reclaimLeftovers()
{
    for (StateRecord &record : StateRecord::abandoned(recordFolder())) {
        const QString path = QString::fromUtf8(record.field("path"));
        const FileStamp written = FileStamp::fromFields(record.fields());
        bool isLink = false;
        if (written.valid && !path.isEmpty() && FileStamp::ofEntry(path, &isLink) == written && !isLink)
            QFile::remove(path);
        record.remove();
    }
}

bool ViewTempCopy::mayWrite(const QString &path) const
{
    bool isLink = false;
    const FileStamp there = FileStamp::ofEntry(path, &isLink);
    // Nothing there, or the copy this editor wrote and could not remove.
    return !there.valid || (!isLink && m_written.valid && there == m_written);
}

bool ViewTempCopy::write(RINGFILE *doc, const QString &directory)
{
    remove();
    const QString path = QDir::cleanPath(QDir(directory).absoluteFilePath(kName));
    // The file in the way may be a copy left by an editor that is gone; reclaiming can free the
    // name, hence the second check.
    if (!mayWrite(path))
        reclaimLeftovers();
    if (!mayWrite(path)) {
        m_app.prompts->messageBox(
            m_app.client,
            QStringLiteral("Couldn't open file for writing!") + QStringLiteral("\n\n") +
                QObject::tr("%1 is not a copy Vellix made, so it is left as it is.").arg(path),
            QStringLiteral("Error"), Prompts::Buttons::Ok, Prompts::Icon::Error);
        return false;
    }
    // After a failed save the path and document stay empty, as remove() left them, and no record
    // is made.
    if (saveText(m_app, doc, path, m_app.client, Overwrite::Silently, Errors::Shown) != FileDone)
        return false;
    m_written = FileStamp::ofEntry(path);
    m_document = doc;
    m_path = path;
    StateRecord::Fields fields;
    fields.insert("path", path.toUtf8());
    m_written.addTo(fields);
    m_record.create(recordFolder(), fields);
    return true;
}

void ViewTempCopy::remove()
{
    // The stamp is cleared only once the file is really deleted. If deleting fails it stays, and
    // mayWrite() then accepts that same file for the next copy.
    if (!m_path.isEmpty() && m_written.valid && FileStamp::ofEntry(m_path) == m_written &&
        QFile::remove(m_path))
        m_written = FileStamp();
    m_record.remove();
    m_path.clear();
    m_document = nullptr;
}
