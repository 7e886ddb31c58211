/*
 * Drops the CR of each CR LF pair by moving the kept part of each line down within one buffer.
 */
#include "core/lineends.h"

#include <cstring>

bool collapseCrLf(QByteArray &text)
{
    bool loneLf = false;
    const qsizetype size = text.size();
    // data() detaches the array if it is shared, so other copies keep their CRs.
    char *d = text.data();
    qsizetype r = 0;
    qsizetype w = 0;
    while (r < size) {
        const auto *lf = static_cast<const char *>(std::memchr(d + r, '\n', size - r));
        const qsizetype end = lf ? lf - d : size;
        // d[end - 1] is still unwritten: w never passes r.
        const bool crLf = lf && end > r && d[end - 1] == '\r';
        loneLf = loneLf || (lf && !crLf);
        const qsizetype keepEnd = crLf ? end - 1 : end;
        if (w != r)
            std::memmove(d + w, d + r, keepEnd - r);
        w += keepEnd - r;
        if (lf)
            d[w++] = '\n';
        r = end + 1;
    }
    text.truncate(w);
    return loneLf;
}

QByteArray withLfLineEnds(QByteArray text)
{
    // Testing first avoids that detach for text without a CR.
    if (text.contains('\r'))
        collapseCrLf(text);
    return text;
}
