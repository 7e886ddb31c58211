// Counting characters in a QString, where a surrogate pair is one character.
#pragma once

#include <QString>
#include <QStringView>

// The index just after the first count characters of text, or -1 when text
// holds fewer.
inline qsizetype indexAfterCharacters(QStringView text, int count)
{
    qsizetype index = 0;
    for (int characters = 0; characters < count; ++characters) {
        if (index >= text.size())
            return -1;
        index += (text.at(index).isHighSurrogate() && index + 1 < text.size()) ? 2 : 1;
    }
    return index;
}
