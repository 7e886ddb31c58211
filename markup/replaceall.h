// Change All in one pass: the text with every match of a search text replaced,
// the same matches the edit control's search finds one after the other (each
// search going on after the previous match).
#pragma once

#include <QByteArray>
#include <QString>

struct ReplaceAllResult {
    int count = 0;          // matches replaced
    int spanStart = 0;      // position (characters) of the first match
    int spanLength = 0;     // characters from the first match to the end of the last
    QByteArray replaced;    // what that span becomes, UTF-8
    int replacedLength = 0; // its length in characters
};

// All texts are UTF-8. An empty find text matches nothing.
ReplaceAllResult replaceAll(const QByteArray &text, const QByteArray &find, const QByteArray &replace,
                            bool caseSensitive);

class TextPattern;

// The same with any pattern, over the bytes of text from from to to; the
// text around them still counts for anchors and lookarounds. spanStart
// counts characters from from.
ReplaceAllResult replaceAll(const QByteArray &text, qsizetype from, qsizetype to, const TextPattern &pattern,
                            const QString &replace);
