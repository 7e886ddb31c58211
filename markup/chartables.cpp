#include "markup/chartables.h"

#include "core/filecodec.h"
#include "core/regularfile.h"
#include "markup/charactercount.h"

#include <QFile>

namespace {

// Longer lines are cut here; the rest is read as a further line.
constexpr int kLineLimit = 79;

// The line in pieces of at most kLineLimit characters, each found by looking
// at its own characters only, so that a long line costs its length once.
void appendCut(QStringView line, QStringList &lines)
{
    while (!line.isEmpty()) {
        const qsizetype cut = indexAfterCharacters(line, kLineLimit);
        const qsizetype length = cut < 0 ? line.size() : cut;
        lines << line.left(length).toString();
        line = line.mid(length);
    }
}

QStringList tableLines(const QString &text)
{
    QStringList lines;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        while (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        appendCut(line, lines);
    }
    return lines;
}

} // namespace

std::unique_ptr<CHARTABLES> readCharTables(const QString &path)
{
    QFile file;
    if (!openRegularFile(file, path))
        return nullptr;
    const DecodedText decoded = decodeFileText(file.readAll());
    auto tables = std::make_unique<CHARTABLES>();
    StringCollection *section = nullptr;
    for (const QString &line : tableLines(QString::fromUtf8(decoded.text))) {
        if (line.compare(QLatin1String("#FOREIGN"), Qt::CaseInsensitive) == 0)
            section = &tables->foreign;
        else if (line.compare(QLatin1String("#SYMBOLS"), Qt::CaseInsensitive) == 0)
            section = &tables->symbols;
        else if (line.compare(QLatin1String("#CHARSTOTAGS"), Qt::CaseInsensitive) == 0)
            section = &tables->charsToTags;
        else if (section)
            section->add(line);
    }
    return tables;
}
