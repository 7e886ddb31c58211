#include "filesearch/resultsmodel.h"

#include <QDir>

#include <algorithm>

// Sends no change signal: rows already shown take the new folder only when the view next asks for
// them.
void ResultsModel::setFolder(const QString &folder)
{
    m_folder = folder;
}

void ResultsModel::clear()
{
    beginResetModel();
    m_files.clear();
    m_notes.clear();
    m_rows.clear();
    m_fileRows.clear();
    m_noteRows = 0;
    m_matches = 0;
    endResetModel();
}

void ResultsModel::addResults(std::vector<FileResult> results)
{
    std::sort(results.begin(), results.end(),
              [](const FileResult &a, const FileResult &b) { return a.sequence < b.sequence; });
    // Files that go into one gap of the list go in as one block: mostly
    // that is the end, and a whole batch costs one insertion.
    std::size_t from = 0;
    while (from < results.size()) {
        // Searched anew for each block, since insertFiles changes m_fileRows. With sequences 0, 3,
        // 7 listed and 4, 5, 9 coming in, 4 finds the gap before 7 and 5 joins it; 9 then gets a
        // block of its own at the end.
        const auto gap = std::upper_bound(
            m_fileRows.begin(), m_fileRows.end(), results[from].sequence,
            [](int sequence, const std::pair<int, int> &file) { return sequence < file.first; });
        const std::size_t before = std::size_t(gap - m_fileRows.begin());
        std::size_t to = from + 1;
        // At the end of the list gap points at nothing, so the test of before has to come first.
        while (to < results.size() && (before == m_fileRows.size() || results[to].sequence < gap->first))
            ++to;
        insertFiles(results, from, to, before);
        from = to;
    }
}

void ResultsModel::insertFiles(std::vector<FileResult> &files, std::size_t from, std::size_t to,
                               std::size_t before)
{
    std::vector<Row> rows;
    std::vector<std::pair<int, int>> fileRows;
    // The block starts where the next file's rows now start, or after the last file: with 10 rows
    // of which 2 are notes, that is row 8.
    const int at = before < m_fileRows.size() ? m_fileRows[before].second : int(m_rows.size()) - m_noteRows;
    for (std::size_t i = from; i < to; ++i) {
        FileResult &file = files[i];
        const int item = int(m_files.size());
        // Taken before the file's own line is pushed, so it is that line's row: from row 8, a file
        // with 3 listed matches starts at 8 and the next one at 12.
        fileRows.emplace_back(file.sequence, at + int(rows.size()));
        rows.push_back({item, -1, false});
        for (int match = 0; match < int(file.matches.lines.size()); ++match)
            rows.push_back({item, match, false});
        // The full count, which can be larger than the number of lines listed.
        m_matches += file.matches.count;
        m_files.push_back(std::move(file));
    }
    const int added = int(rows.size());
    // Both ends are inclusive. The block is never empty, as from is less than to and a file gives
    // at least its own line.
    beginInsertRows(QModelIndex(), at, at + added - 1);
    m_rows.insert(m_rows.begin() + at, rows.begin(), rows.end());
    // Files behind the block move down before the new entries go in, as those hold their final
    // rows already.
    for (std::size_t i = before; i < m_fileRows.size(); ++i)
        m_fileRows[i].second += added;
    m_fileRows.insert(m_fileRows.begin() + std::ptrdiff_t(before), fileRows.begin(), fileRows.end());
    endInsertRows();
}

// The row takes the note's index before the note is stored. m_noteRows must grow with it:
// insertFiles counts back by it to find the end of the files.
void ResultsModel::addNote(const QString &path, const QString &text)
{
    const int row = int(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    m_rows.push_back({int(m_notes.size()), -1, true});
    m_notes.push_back({path, text});
    ++m_noteRows;
    endInsertRows();
}

ResultsModel::Location ResultsModel::location(int row) const
{
    Location location;
    if (row < 0 || row >= int(m_rows.size()))
        return location;
    const Row &r = m_rows[std::size_t(row)];
    if (r.note) {
        location.path = m_notes[std::size_t(r.item)].path;
        return location;
    }
    const FileResult &file = m_files[std::size_t(r.item)];
    location.path = file.path;
    location.documentFileName = file.documentFileName;
    // A file's own line leads to its first match, listed or not.
    const MatchLine &line = r.match < 0 ? file.matches.first : file.matches.lines[std::size_t(r.match)];
    location.line = line.line;
    location.column = line.column;
    location.length = line.length;
    return location;
}

int ResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QString ResultsModel::shownPath(const QString &path) const
{
    return m_folder.isEmpty() ? path : QDir(m_folder).relativeFilePath(path);
}

QString ResultsModel::matchPrefix(const MatchLine &match) const
{
    return QStringLiteral("    %1:%2: ").arg(match.line).arg(match.column);
}

QVariant ResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return QVariant();
    const Row &r = m_rows[std::size_t(index.row())];
    if (r.note) {
        const Note &note = m_notes[std::size_t(r.item)];
        switch (role) {
        case Qt::DisplayRole:
            return tr("%1: %2").arg(shownPath(note.path), note.text);
        case KindRole:
            return NoteRow;
        case PathRole:
            return note.path;
        default:
            return QVariant();
        }
    }
    const FileResult &file = m_files[std::size_t(r.item)];
    if (r.match < 0) {
        switch (role) {
        case Qt::DisplayRole: {
            const int listed = int(file.matches.lines.size());
            const QString name = shownPath(file.path);
            // With 500 matches and 20 listed, the text is the name and "(500, the first 20
            // listed)"; %n is the number listed there, and the total here.
            if (listed == file.matches.count)
                return tr("%1 (%n)", nullptr, file.matches.count).arg(name);
            return tr("%1 (%2, the first %n listed)", nullptr, listed).arg(name).arg(file.matches.count);
        }
        case KindRole:
            return FileRow;
        case PathRole:
            return file.path;
        default:
            return QVariant();
        }
    }
    const MatchLine &match = file.matches.lines[std::size_t(r.match)];
    switch (role) {
    case Qt::DisplayRole:
        return matchPrefix(match) + match.preview;
    case KindRole:
        return MatchRow;
    case PathRole:
        return file.path;
    case LineRole:
        return match.line;
    case ColumnRole:
        return match.column;
    case LengthRole:
        return match.length;
    case MarkStartRole:
        return int(matchPrefix(match).size()) + match.markStart;
    case MarkLengthRole:
        return match.markLength;
    default:
        return QVariant();
    }
}
