// The list of a search in files: for each file with matches a line with its
// name and count, then a line per match ("12:5: " and the line, the match
// marked), the files in the order the walk met them however the threads
// finished them; after them notes on files that could not be read or were
// skipped. One flat list, added to in batches, so that many thousands of
// lines cost little to add and to show.
#pragma once

#include "filesearch/searchrun.h"

#include <QAbstractListModel>
#include <QString>

#include <vector>

class ResultsModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        PathRole,
        LineRole,
        ColumnRole,
        LengthRole,
        MarkStartRole, // where the match begins in the display text
        MarkLengthRole,
    };
    enum Kind { FileRow, MatchRow, NoteRow };

    // Where a line of the list leads: a file, and a match in it (line 0: none).
    struct Location {
        QString path;
        QString documentFileName; // the open document that was searched, if any
        int line = 0;
        int column = 0;
        int length = 0;
    };

    using QAbstractListModel::QAbstractListModel;

    // File names are shown relative to folder.
    void setFolder(const QString &folder);
    void clear();
    void addResults(std::vector<FileResult> results);
    void addNote(const QString &path, const QString &text);

    [[nodiscard]] const std::vector<FileResult> &files() const { return m_files; }
    [[nodiscard]] int matchCount() const { return m_matches; }
    [[nodiscard]] Location location(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;

private:
    struct Row {
        int item;  // index into m_files, or into m_notes for a note
        int match; // -1 for the file's own line and for a note
        bool note;
    };
    struct Note {
        QString path;
        QString text;
    };
    [[nodiscard]] QString shownPath(const QString &path) const;
    [[nodiscard]] QString matchPrefix(const MatchLine &match) const;

    // Inserts files (in walk order, all before the file at position
    // before of m_fileRows) as one block of rows.
    void insertFiles(std::vector<FileResult> &files, std::size_t from, std::size_t to, std::size_t before);

    QString m_folder;
    std::vector<FileResult> m_files; // in the order they came
    std::vector<Note> m_notes;
    std::vector<Row> m_rows;
    // Each file's walk sequence and the row of its own line, in list order.
    std::vector<std::pair<int, int>> m_fileRows;
    int m_noteRows = 0; // the notes are the last rows
    int m_matches = 0;
};
