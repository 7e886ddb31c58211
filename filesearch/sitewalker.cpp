#include "filesearch/sitewalker.h"

#include "filesearch/filenamefilter.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

namespace {

QString reasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Empty when the path cannot be resolved, with errno left for the caller. realpath allocates the
// buffer itself, so it goes back through free.
QByteArray resolved(const QByteArray &path)
{
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.constData(), nullptr), &std::free);
    return real ? QByteArray(real.get()) : QByteArray();
}

struct Entry {
    QByteArray name;
    unsigned char type;
};

} // namespace

SiteWalker::SiteWalker(const QString &folder, const FileNameFilter &filter, bool subfolders)
    : m_folder(QFile::encodeName(folder)), m_filter(filter), m_subfolders(subfolders)
{
    // "/srv/site//" becomes "/srv/site", while "/" alone stays.
    while (m_folder.size() > 1 && m_folder.endsWith('/'))
        m_folder.chop(1);
}

void SiteWalker::walk(const std::atomic<bool> &cancel, const Visitor &visitor)
{
    m_root = resolved(m_folder);
    struct stat status {};
    if (m_root.isEmpty() || ::stat(m_root.constData(), &status) != 0) {
        visitor.problem(QFile::decodeName(m_folder), reasonOf(errno));
        return;
    }
    if (!S_ISDIR(status.st_mode)) {
        visitor.problem(QFile::decodeName(m_folder), reasonOf(ENOTDIR));
        return;
    }
    m_folders.insert({status.st_dev, status.st_ino});
    // Walks the folder as it was given, so reported paths keep that spelling; the resolved root
    // serves to judge links.
    walkFolder(m_folder, cancel, visitor);
}

// For a root /s, a link to /s/.store/a.html is followed, as the walk skips .store. One to
// /s/b/a.html is not when subfolders are on and the filter takes a.html: that file is reported
// under its own path.
bool SiteWalker::followsLink(const QByteArray &path, bool isFolder) const
{
    const QByteArray real = resolved(path);
    // The character after the root must be a slash, or /s2/a would pass as inside /s. The root "/"
    // counts as length 0, as its slash is that separator already. The size test keeps at() in
    // range and also turns away an unresolved path and the root itself.
    const qsizetype rootLength = m_root == "/" ? 0 : m_root.size();
    if (real.size() <= rootLength + 1 || !real.startsWith(m_root) || real.at(rootLength) != '/')
        return false;
    const QList<QByteArray> parts = real.mid(rootLength + 1).split('/');
    const bool hidden =
        std::any_of(parts.begin(), parts.end(), [](const QByteArray &part) { return part.startsWith('.'); });
    // Without subfolders the walk meets only files directly in the root. The filter is asked about
    // the target's name here, and about the link's own name in walkFolder.
    const bool met = !hidden && (m_subfolders || (!isFolder && parts.size() == 1)) &&
                     (isFolder || m_filter.matches(parts.last().constData()));
    return !met;
}

bool SiteWalker::firstMeeting(const QByteArray &path)
{
    struct stat status {};
    // One that vanished is still handed on: its reader says what became of it.
    return ::stat(path.constData(), &status) != 0 || m_files.insert({status.st_dev, status.st_ino}).second;
}

void SiteWalker::walkFolder(const QByteArray &path, const std::atomic<bool> &cancel, const Visitor &visitor)
{
    DIR *dir = ::opendir(path.constData());
    if (!dir) {
        visitor.problem(QFile::decodeName(path), reasonOf(errno));
        return;
    }
    std::vector<Entry> entries;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        entries.push_back({QByteArray(entry->d_name), entry->d_type});
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.name < b.name; });

    const QByteArray prefix = path == "/" ? path : path + '/';
    std::vector<QByteArray> subfolders;
    for (const Entry &entry : entries) {
        if (cancel.load(std::memory_order_relaxed))
            return;
        const QByteArray full = prefix + entry.name;
        unsigned char type = entry.type;
        struct stat status {};
        if (type == DT_UNKNOWN) {
            if (::lstat(full.constData(), &status) != 0)
                continue;
            type = S_ISREG(status.st_mode)   ? DT_REG
                   : S_ISDIR(status.st_mode) ? DT_DIR
                   : S_ISLNK(status.st_mode) ? DT_LNK
                                             : DT_UNKNOWN;
        }
        if (type == DT_REG) {
            if (m_filter.matches(entry.name.constData()) && firstMeeting(full))
                visitor.file(QFile::decodeName(full));
        } else if (type == DT_DIR) {
            if (m_subfolders)
                subfolders.push_back(full);
        } else if (type == DT_LNK) {
            if (::stat(full.constData(), &status) != 0 || !followsLink(full, S_ISDIR(status.st_mode)))
                continue;
            if (S_ISDIR(status.st_mode) && m_subfolders)
                subfolders.push_back(full);
            else if (S_ISREG(status.st_mode) && m_filter.matches(entry.name.constData()) &&
                     m_files.insert({status.st_dev, status.st_ino}).second)
                visitor.file(QFile::decodeName(full));
        }
    }
    for (const QByteArray &folder : subfolders) {
        struct stat status {};
        if (cancel.load(std::memory_order_relaxed))
            return;
        if (::stat(folder.constData(), &status) == 0 &&
            m_folders.insert({status.st_dev, status.st_ino}).second)
            walkFolder(folder, cancel, visitor);
    }
}
