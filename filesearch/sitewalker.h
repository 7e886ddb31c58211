// The files under a folder that a search in files reads: regular files whose
// names the filter takes, in name order, a folder's own files before its
// subfolders. Hidden entries (names starting with ".") are left out, as
// wildcards on the command line leave them out. A symbolic link is followed
// only to a file or folder inside the folder searched, and only when the walk
// does not reach that file or folder by its own name anyway; no file is met
// twice, under a second name or a hard link of it, so none is searched or
// replaced twice, and no link makes a loop.
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <set>
#include <utility>

#include <sys/types.h>

class FileNameFilter;

class SiteWalker {
public:
    struct Visitor {
        std::function<void(const QString &path)> file;
        // A folder that could not be read, or the folder searched itself missing.
        std::function<void(const QString &path, const QString &reason)> problem;
    };

    SiteWalker(const QString &folder, const FileNameFilter &filter, bool subfolders);

    // Calls the visitor on this thread until every file was met or cancel is set.
    void walk(const std::atomic<bool> &cancel, const Visitor &visitor);

private:
    using Identity = std::pair<dev_t, ino_t>;

    void walkFolder(const QByteArray &path, const std::atomic<bool> &cancel, const Visitor &visitor);
    // Whether a link to path is followed: it leads inside the folder, to
    // something the walk does not meet by its own name.
    [[nodiscard]] bool followsLink(const QByteArray &path, bool isFolder) const;
    // Whether the file at path is met for the first time: a file of several
    // names (hard links, or one reached through a link and a linked folder) counts once.
    [[nodiscard]] bool firstMeeting(const QByteArray &path);

    QByteArray m_folder;
    const FileNameFilter &m_filter;
    bool m_subfolders;
    QByteArray m_root; // the folder with its links resolved
    std::set<Identity> m_folders;
    std::set<Identity> m_files; // every file met
};
