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
    qsizetype r = firstOpen;
    while (r < size) {
        // d[r] is a "<": its tag ends at the next ">".
        const auto *close = static_cast<const char *>(std::memchr(d + r, '>', size - r));
        if (!close)
            break;
        r = close - d + 1;
        const auto *open = static_cast<const char *>(std::memchr(d + r, '<', size - r));
        const qsizetype keepEnd = open ? open - d : size;
        std::memmove(d + w, d + r, keepEnd - r);
        w += keepEnd - r;
        r = keepEnd;
    }
    // An unclosed "<" and everything after it stay.
    if (r < size) {
        std::memmove(d + w, d + r, size - r);
        w += size - r;
    }
    text.truncate(w);
    return true;
}
