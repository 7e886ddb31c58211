/*
 * Turns the character tables into display lines and gets the entity back out of a chosen line. A
 * line keeps no link to its table: the entity is recognised by its column alone, so headings,
 * separators and the blank line yield a null string.
 */
#include "markup/specialcharslist.h"

#include "markup/charactercount.h"
#include "markup/chartables.h"

namespace {

constexpr int kEntityColumn = 21;
constexpr int kSeparatorLength = 31;

void appendBlock(QStringList &lines, const QString &heading, const StringCollection *entries)
{
    const QString separator(kSeparatorLength, QChar(0x2500));
    lines << heading << separator;
    if (entries)
        lines << entries->items();
    lines << separator;
}

} // namespace

QStringList specialCharsLines(const CHARTABLES *tables, int view)
{
    QStringList lines;
    if (view == ViewForeign || view == ViewBoth)
        appendBlock(lines, QStringLiteral("Foreign Letters"), tables ? &tables->foreign : nullptr);
    if (view == ViewBoth)
        lines << QString();
    if (view == ViewSymbols || view == ViewBoth)
        appendBlock(lines, QStringLiteral("Symbols"), tables ? &tables->symbols : nullptr);
    return lines;
}

QString entityOfLine(const QString &line)
{
    // An index equal to the size lies past the last character, so the size is tested before at()
    // is called.
    const qsizetype index = indexAfterCharacters(line, kEntityColumn);
    if (index < 0 || index >= line.size() || line.at(index) != QLatin1Char('&'))
        return QString();
    return line.mid(index);
}
