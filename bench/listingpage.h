// A page of table rows much like a generated listing, about 80 bytes a line,
// ending in a paragraph that holds lastWord.
#pragma once

#include <QByteArray>

inline QByteArray listingPage(qint64 bytes, const char *lastWord)
{
    QByteArray out =
        "<!DOCTYPE html>\n<html><head><title>Listing</title></head>\n<body>\n<table class=\"list\">\n";
    out.reserve(bytes + 256);
    for (int i = 0; out.size() < bytes; ++i) {
        const QByteArray n = QByteArray::number(i);
        out += "<tr><td class=\"c" + QByteArray::number(i % 7) + "\"><a href=\"/item/" + n + "\">Item " + n +
               "</a></td>\n<td>words of text about " + (i % 100 == 0 ? "rarity" : "the item") + " " + n +
               "</td></tr>\n";
    }
    out += "</table>\n<p>";
    out += lastWord;
    out += "</p>\n</body></html>\n";
    return out;
}
