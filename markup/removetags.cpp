#include "markup/removetags.h"

#include <cstring>

bool removeTags(QByteArray &text)
{
    const qsizetype size = text.size();
    const qsizetype firstOpen = text.indexOf('<');
    if (firstOpen < 0 || text.indexOf('>', firstOpen) < 0)
        return false;

    // Text outside tags is copied down over the removed spans, so every byte
    // moves at most once however many tags there are.
    char *d = text.data();
    qsizetype w = firstOpen;
    qsizetype open = -1;
    for (qsizetype r = firstOpen; r < size; ++r) {
        const char c = d[r];
        if (open >= 0) {
            if (c == '>')
                open = -1;
        } else if (c == '<') {
            open = r;
        } else {
            d[w++] = c;
        }
    }
    // An unclosed "<" and everything after it stay.
    if (open >= 0) {
        std::memmove(d + w, d + open, size - open);
        w += size - open;
    }
    text.truncate(w);
    return true;
}
