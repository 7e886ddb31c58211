/*
 * One file is read again, searched again and written back with its matches replaced, provided it
 * is still the file that was searched. That is checked by the stamp after reading, by the number
 * of matches, and by the searched stamp handed to the writer. The result starts as Failed, so the
 * error paths only add their text.
 */
#include "filesearch/filereplace.h"

#include "filesearch/rawreplace.h"
#include "filesearch/sitefile.h"
#include "markup/textpattern.h"
#include "ring/fileio.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("FileReplace", text);
}

} // namespace

FileReplacement replaceInFile(const QString &path, const FileStamp &searched, int searchedCount,
                              const TextPattern &pattern, const QString &replace, qint64 sizeLimit)
{
    FileReplacement done;
    const SiteFile file = readSiteFile(path, sizeLimit, true);
    if (file.kind == SiteFile::Unreadable) {
        done.error = tr("not replaced: %1").arg(file.error);
        return done;
    }
    // A file that can be read but no longer counts as text is reported as changed, not as failed.
    if (file.kind != SiteFile::Text || file.stamp != searched) {
        done.outcome = FileReplacement::ChangedSinceSearch;
        return done;
    }
    std::vector<TextPattern::Match> edits;
    pattern.forEachMatch(
        file.decoded.text, 0, file.decoded.text.size(),
        [&edits](const TextPattern::Match &match) {
            edits.push_back(match);
            return true;
        },
        &replace);
    // The same bytes must give the same matches; anything else is not the file that was searched.
    if (int(edits.size()) != searchedCount) {
        done.outcome = FileReplacement::ChangedSinceSearch;
        return done;
    }
    // The matches are offsets in the decoded text; the raw bytes go along so that the result keeps
    // the file's own character set.
    const std::optional<QByteArray> bytes = replaceInFileBytes(file.raw, file.decoded, edits);
    if (!bytes) {
        done.error = tr("not replaced: its character set cannot be written back piece by piece");
        return done;
    }
    switch (writeIfUnchanged(path, *bytes, searched, nullptr, &done.directory)) {
    case FileDone:
        done.outcome = FileReplacement::Replaced;
        done.count = searchedCount;
        break;
    case FileOverwriteDeclined:
        done.outcome = FileReplacement::ChangedSinceSearch;
        break;
    default:
        done.error = tr("not replaced: it could not be written");
        break;
    }
    return done;
}
