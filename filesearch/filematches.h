// The matches of one file's text as the results window lists them: line,
// column and the line itself with the match marked, counted as the editor's
// position line counts (lines from 1, columns in characters from 1).
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <vector>

class TextPattern;

struct MatchLine {
    int line = 0;   // from 1
    int column = 0; // from 1, in characters
    int length = 0; // characters of the match
    // The line, its leading blanks left out and a long one cut around the
    // match ("…" where cut), and where the match stands in it (UTF-16).
    QString preview;
    int markStart = 0;
    int markLength = 0;
};

struct FileMatches {
    int count = 0;                // every match of the file
    std::vector<MatchLine> lines; // the first ones, as many as were asked for
    // Where the first match stands (line, column, length; no preview), also
    // when none was asked for: the file's own line leads there.
    MatchLine first;
};

// Finds every match of pattern in text (UTF-8, LF line breaks); describes
// the first listLimit of them. Once stop is set it ends at the next match,
// the count short.
FileMatches findMatches(const QByteArray &text, const TextPattern &pattern, int listLimit,
                        const std::atomic<bool> *stop = nullptr);

// The line of text around bytes [start, end) as a preview.
MatchLine describeMatch(const QByteArray &text, qsizetype lineStart, qsizetype start, qsizetype end);
