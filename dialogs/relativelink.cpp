/*
 * Turns a full path into a link by comparing directory levels from the top.
 */
#include "dialogs/relativelink.h"

#include "dialogs/pathparts.h"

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
    const PathParts from(base);
    const PathParts to(target);
    QString link;
    // Also settles two files in the root directory, which have no levels to share and would
    // otherwise get a leading "/".
    if (from.dir == to.dir) {
        link = to.name + to.ext;
    } else {
        qsizetype shared = 0;
        while (shared < from.levels.size() && shared < to.levels.size() &&
               from.levels.at(shared) == to.levels.at(shared))
            ++shared;
        // With nothing shared the link is the full path from the root. Otherwise one "../" stands
        // for each level of the base below the shared ones: from "/www/docs/a.html" to
        // "/www/img/b.gif" one level is shared, which gives "../img/b.gif".
        if (shared == 0)
            link = QStringLiteral("/");
        else
            link = QStringLiteral("../").repeated(from.levels.size() - shared);
        for (qsizetype level = shared; level < to.levels.size(); ++level)
            link += to.levels.at(level) + QLatin1Char('/');
        link += to.name + to.ext;
    }
    target = cutToLimit(link);
}
