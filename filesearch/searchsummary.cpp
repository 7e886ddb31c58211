/*
 * Builds each summary from one part per count, joined by semicolons, and then adds an opening or
 * an ending for the state. The matches, and for a search the files searched, are given even when
 * zero; the counts of skipped, failed and otherwise special files appear only above zero.
 */
#include "filesearch/searchsummary.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Free functions have no tr of their own; translations are looked up under this fixed context.
QString tr(const char *text)
{
    return QCoreApplication::translate("SearchSummary", text);
}

// "1 file" or "3 files": the text for one, or the other with the number.
QString counted(int n, const char *one, const char *many)
{
    // Zero takes the second form: "0 matches".
    return n == 1 ? tr(one) : tr(many).arg(n);
}

} // namespace

QString searchSummary(const SearchCounts &c)
{
    QStringList parts;
    parts << counted(c.matches, "1 match", "%1 matches") + QLatin1Char(' ') +
                 counted(c.files, "in 1 file", "in %1 files");
    parts << counted(c.searched, "1 file searched", "%1 files searched");
    if (c.binary > 0)
        parts << counted(c.binary, "1 binary file skipped", "%1 binary files skipped");
    // The number fills %1 first, which leaves %2 for the limit: 3 and 50 give "3 files over 50 MB
    // skipped". The text for one has no %1, and arg then fills %2, the lowest marker left.
    if (c.large > 0)
        parts << counted(c.large, "1 file over %2 MB skipped", "%1 files over %2 MB skipped")
                     .arg(c.sizeLimitMb);
    if (c.unreadable > 0)
        parts << counted(c.unreadable, "1 could not be read", "%1 could not be read");
    QString text = parts.join(QStringLiteral("; "));
    // Returns before the ending, so a running search shows neither a full stop nor the hint about
    // Replace.
    if (c.running)
        return tr("Searching... %1").arg(text);
    text += c.stopped ? tr(". Stopped.") : QStringLiteral(".");
    if (c.replacing && c.matches > 0)
        text += QLatin1Char(' ') + tr("Nothing is written until you press Replace.");
    return text;
}

QString replaceSummary(const ReplaceCounts &c)
{
    QStringList parts;
    // Files are those written to disk, so a replacement in open documents alone reads "2 matches
    // replaced in 0 files; 1 open document changed, not saved".
    parts << counted(c.matches, "1 match replaced", "%1 matches replaced") + QLatin1Char(' ') +
                 counted(c.files, "in 1 file", "in %1 files");
    if (c.documents > 0)
        parts << counted(c.documents, "1 open document changed, not saved",
                         "%1 open documents changed, not saved");
    if (c.changed > 0)
        parts << counted(c.changed, "1 file changed since the search, skipped",
                         "%1 files changed since the search, skipped");
    if (c.failed > 0)
        parts << counted(c.failed, "1 file could not be written", "%1 files could not be written");
    if (c.unflushed > 0)
        parts << counted(c.unflushed, "1 folder could not be flushed to disk",
                         "%1 folders could not be flushed to disk");
    const QString text = parts.join(QStringLiteral("; "));
    if (c.running)
        return tr("Replacing... %1").arg(text);
    return text + (c.stopped ? tr(". Stopped.") : QStringLiteral("."));
}
