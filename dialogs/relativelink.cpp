#include "dialogs/relativelink.h"

#include "dialogs/path.h"

namespace {

// Cut at the limit without splitting a surrogate pair.
QString cutToLimit(const QString &link)
{
    if (link.size() <= kLinkLimit)
        return link;
    qsizetype length = kLinkLimit;
    if (link.at(length - 1).isHighSurrogate())
        --length;
    return link.left(length);
}

} // namespace

void makeRelativeLink(const QString &base, QString &target)
{
    if (base.isEmpty())
        return;
    const path from(base);
    const path to(target);
    QString link;
    if (from.dir == to.dir) {
        link = to.name + to.ext;
    } else {
        const subdir *b = from.first;
        const subdir *t = to.first;
        while (b && t && b->name == t->name) {
            b = b->next;
            t = t->next;
        }
        if (b == from.first) {
            link = QStringLiteral("/");
        } else {
            for (; b; b = b->next)
                link += QLatin1String("../");
        }
        for (; t; t = t->next)
            link += t->name + QLatin1Char('/');
        link += to.name + to.ext;
    }
    target = cutToLimit(link);
}
