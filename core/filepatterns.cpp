/*
 * Turns a wildcard pattern into globs for a case-sensitive matcher by spelling out both cases of
 * its letters and dropping trailing question marks one by one.
 */
#include "core/filepatterns.h"

QString caseInsensitiveGlob(const QString &pattern)
{
    QString glob;
    bool inClass = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('['))
            inClass = true;
        else if (c == QLatin1Char(']'))
            inClass = false;
        // Inside brackets both cases join the existing set: "[ab]" becomes "[aAbB]".
        const bool letter = c.unicode() < 128 && c.isLetter();
        if (letter && !inClass)
            glob += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else if (letter && inClass)
            glob += QString(c.toLower()) + c.toUpper();
        else
            glob += c;
    }
    return glob;
}

QStringList dialogGlobs(const QString &pattern)
{
    QStringList globs;
    QString p = pattern;
    globs << caseInsensitiveGlob(p);
    // A pattern of nothing but question marks keeps its last one.
    while (p.endsWith(QLatin1Char('?')) && p.size() > 1) {
        p.chop(1);
        globs << caseInsensitiveGlob(p);
    }
    return globs;
}
