#include "testmode/viewtempcopy.h"

#include "core/appdata.h"
#include "core/prompts.h"
#include "ring/fileio.h"
#include "ring/ringfile.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

// The file at path itself, a link not followed; invalid when there is nothing.
FileStamp entryStamp(const QString &path, bool *isLink = nullptr)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    if (isLink)
        *isLink = S_ISLNK(status.st_mode);
    return FileStamp::fromStatus(status);
}

} // namespace

const QString ViewTempCopy::kName = QStringLiteral("VIEWTEMP.HTM");

ViewTempCopy::ViewTempCopy(APPDATA &app) : m_app(app)
{
}

QString ViewTempCopy::path() const
{
    return m_app.viewTempPath;
}

QUrl ViewTempCopy::url() const
{
    if (m_document && m_document->fileName.isEmpty())
        return QUrl(QStringLiteral("file:") + kName);
    return QUrl::fromLocalFile(m_app.viewTempPath);
}

bool ViewTempCopy::mayWrite(const QString &path) const
{
    bool isLink = false;
    const FileStamp there = entryStamp(path, &isLink);
    // Nothing there, or the copy this editor wrote and could not remove.
    return !there.valid || (!isLink && m_written.valid && there == m_written);
}

bool ViewTempCopy::write(RINGFILE *doc, const QString &directory)
{
    remove();
    const QString path = QDir::cleanPath(QDir(directory).absoluteFilePath(kName));
    if (!mayWrite(path)) {
        m_app.prompts->messageBox(m_app.client, QStringLiteral("Couldn't open file for writing!"),
                                  QStringLiteral("Error"), Prompts::Buttons::Ok, Prompts::Icon::Error);
        return false;
    }
    if (saveText(m_app, doc, path, m_app.client, false, true) != FileDone)
        return false;
    m_written = entryStamp(path);
    m_document = doc;
    m_app.viewTempPath = path;
    return true;
}

void ViewTempCopy::remove()
{
    if (!m_app.viewTempPath.isEmpty() && m_written.valid && entryStamp(m_app.viewTempPath) == m_written &&
        QFile::remove(m_app.viewTempPath))
        m_written = FileStamp();
    m_app.viewTempPath.clear();
    m_document = nullptr;
}
