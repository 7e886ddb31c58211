/*
 * The pattern list is turned into encoded globs once, and a name is then tried against them until
 * one fits.
 */
#include "filesearch/filenamefilter.h"

#include "core/filepatterns.h"

#include <QFile>

#include <fnmatch.h>

FileNameFilter::FileNameFilter(const QString &patterns)
{
    for (const QString &pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = pattern.trimmed();
        if (trimmed.isEmpty())
            continue;
        for (const QString &glob : dialogGlobs(trimmed))
            m_globs.push_back(QFile::encodeName(glob));
    }
}

bool FileNameFilter::matches(const char *name) const
{
    if (m_globs.empty())
        return true;
    for (const QByteArray &glob : m_globs) {
        // FNM_PERIOD lets no wildcard match a leading dot: "*" does not take ".htaccess".
        if (::fnmatch(glob.constData(), name, FNM_PERIOD) == 0)
            return true;
    }
    return false;
}
