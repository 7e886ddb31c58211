// Change All in one pass: the text with every match of a search text replaced,
// the same matches the edit control's search finds one after the other (each
// search going on after the previous match).
#pragma once

#include <QByteArray>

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
