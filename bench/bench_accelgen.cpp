// accelgen on a KEYS.DEF of a million lines and an input of 200,000
// definitions, against reading the same two files line by line with plain
// std::getline in the same run. The accelgen binary is looked for beside the
// benchmarks (../bin/accelgen) unless its path is given as the argument.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace {

constexpr int kEntries = 1000000;
constexpr int kDefinitions = 200000;

// Returns the shortest of the runs, the one least disturbed by other load, in milliseconds. The
// first failing run ends it with -1, which a real time cannot be.
double bestMs(int runs, const std::function<bool()> &work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!work())
            return -1;
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

std::size_t getlineCount(const QString &path)
{
    std::ifstream in(path.toStdString());
    std::string line;
    std::size_t count = 0;
    while (std::getline(in, line))
        ++count;
    return count;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString accelgen =
        argc > 1 ? QString::fromLocal8Bit(argv[1])
                 : QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/accelgen");
    if (!QFileInfo(accelgen).isExecutable()) {
        std::fprintf(stderr, "accelgen not found at %s\n", qPrintable(accelgen));
        return 1;
    }

    QTemporaryDir dir;
    QByteArray def;
    // The longest line, such as "Command999999 40000" with its line end, takes 20 bytes, so the
    // buffer need not grow. The numbers run from 1 to 60000 and then start again.
    def.reserve(kEntries * 20);
    for (int i = 0; i < kEntries; ++i)
        def += "Command" + QByteArray::number(i) + ' ' + QByteArray::number(i % 60000 + 1) + '\n';
    QByteArray input;
    input.reserve(kDefinitions * 30);
    // Steps backwards through the commands by sevens: i = 0 names Command999999, i = 1
    // Command999992, and i = 142858 wraps round to Command999993. As 7 shares no factor with
    // 1,000,000, no command is named twice.
    for (int i = 0; i < kDefinitions; ++i)
        input += "VK_F5,Command" + QByteArray::number(kEntries - 1 - (i * 7) % kEntries) + ",VIRTUALKEY\n";
    const QString defPath = dir.filePath(QStringLiteral("KEYS.DEF"));
    const QString inPath = dir.filePath(QStringLiteral("in.txt"));
    if (!writeFile(defPath, def) || !writeFile(inPath, input))
        return 1;

    // The line counts are checked in the timed work, so a file cut short fails the run instead of
    // giving a flattering baseline.
    const double baseline = bestMs(3, [&] {
        return getlineCount(defPath) == std::size_t(kEntries) &&
               getlineCount(inPath) == std::size_t(kDefinitions);
    });
    const double run = bestMs(3, [&] {
        QProcess p;
        // Both file names on the command line are relative and resolve in the temporary directory.
        p.setWorkingDirectory(dir.path());
        p.start(accelgen, {QStringLiteral("in.txt"), QStringLiteral("out.ini")});
        // Waits without a time limit. Besides a clean exit, the output must hold exactly six bytes
        // for each definition, 1,200,000 in all.
        return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
               QFileInfo(dir.filePath(QStringLiteral("out.ini"))).size() == qint64(kDefinitions) * 6;
    });
    // A negative time marks a failed run and must not reach the ratio.
    if (baseline < 0 || run < 0) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    std::printf("KEYS.DEF of %d lines, %d definitions\n", kEntries, kDefinitions);
    std::printf("std::getline of both files %8.1f ms\n", baseline);
    std::printf("accelgen                   %8.1f ms   ratio %.2f\n", run, run / baseline);
    return 0;
}
