// Reading a CHARS.INI whose symbols section is one long line, at 1 MB and at
// 4 MB: the time per megabyte must stay the same (the reader is linear),
// measured against the same bytes split into lines of 79 characters.
#include "bench/besttime.h"
#include "markup/chartables.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

double readMs(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("CHARS.INI"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    return bestMs(3, [&] {
        if (!readCharTables(path))
            std::abort();
    });
}

} // namespace

int main()
{
    QTemporaryDir dir;
    double perMb[2] = {};
    int i = 0;
    for (const int mb : {1, 4}) {
        const QByteArray line(mb * 1024 * 1024, 'x');
        QByteArray split;
        for (qsizetype at = 0; at < line.size(); at += 79)
            split += line.mid(at, 79) + '\n';
        const double longLine = readMs(dir, "#SYMBOLS\n" + line + "\n");
        const double lines = readMs(dir, "#SYMBOLS\n" + split);
        perMb[i++] = longLine / mb;
        std::printf("%d MB: one line %8.1f ms, the same in short lines %8.1f ms, ratio %.2f\n", mb, longLine,
                    lines, longLine / lines);
    }
    std::printf("time per MB at 4 MB against 1 MB: %.2f (aim <= 1.5: linear)\n", perMb[1] / perMb[0]);
    return 0;
}
