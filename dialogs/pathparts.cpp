/*
 * Splits a file name into parts that join up again as dir + name + ext. "/a/b/c.tar.gz" gives the
 * levels a and b, the name "c.tar" and the extension ".gz".
 */
#include "dialogs/pathparts.h"

PathParts::PathParts(const QString &fileName)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    dir = fileName.left(slash + 1);
    const QString last = fileName.mid(slash + 1);
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    name = dot < 0 ? last : last.left(dot);
    ext = dot < 0 ? QString() : last.mid(dot);
    levels = dir.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}
