#include "markup/chartables.h"

#include "markup/characterindex.h"
#include "ring/filecodec.h"

#include <QFile>

namespace {

// Longer lines are cut here; the rest is read as a further line.
constexpr int kLineLimit = 79;

// Where the line is cut (counted in characters), or -1 when it is short enough.
qsizetype cutIndex(const QString &line)
{
    const qsizetype index = indexAfterCharacters(line, kLineLimit);
    return index < line.size() ? index : -1;
}

QStringList tableLines(const QString &text)
{
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        while (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        for (qsizetype cut = cutIndex(line); cut >= 0; cut = cutIndex(line)) {
            lines << line.left(cut);
            line = line.mid(cut);
        }
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

} // namespace

std::unique_ptr<CHARTABLES> readCharTables(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const DecodedText decoded = decodeFileText(file.readAll());
    auto tables = std::make_unique<CHARTABLES>();
    stringCollection *section = nullptr;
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
