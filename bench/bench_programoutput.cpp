// A program that floods its standard output, run as the editor runs it: the
// bytes go through a real pipe, ProgramRunner and ProcessLauncher into the
// output window, shown. Against, in the same run: the same program piped into
// cat > /dev/null (what the bytes cost to make and pass along), and one
// append of the same bytes to a bare QScintilla. Each measure runs in a
// process of its own, so that each reports its own peak memory. Three kinds
// of output: lines of text, the shortest lines (as `yes` writes them), and
// one line without a break (as `tr` makes of /dev/zero).
//
//     bench_programoutput [MEGABYTES]    (200 by default)
#include "procs/outputwindow.h"
#include "procs/procentry.h"
#include "procs/processlauncher.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

using Clock = std::chrono::steady_clock;

// What the program writes: a line as a build tool might write it, over and
// over; the line `yes` writes, over and over; or one line without a break.
enum class Flood { Lines, ShortLines, OneLine };

const QByteArray kLine("output line of a program that writes a great deal, 0123456789\n");
const QByteArray kShortLine("y\n");

// The word that names the kind to the program and to a measure.
QByteArray floodWord(Flood flood)
{
    return flood == Flood::Lines ? "lines" : flood == Flood::ShortLines ? "short" : "line";
}

Flood floodOf(const char *word)
{
    return std::strcmp(word, "line") == 0    ? Flood::OneLine
           : std::strcmp(word, "short") == 0 ? Flood::ShortLines
                                             : Flood::Lines;
}

const QByteArray &repeatedLine(Flood flood)
{
    return flood == Flood::ShortLines ? kShortLine : kLine;
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long peakKilobytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QByteArray shellQuoted(const QByteArray &word)
{
    QByteArray quoted = word;
    quoted.replace('\'', "'\\''");
    return '\'' + quoted + '\'';
}

// Writes the program that floods its output with $1 bytes: kLine over and
// over, kShortLine when $2 is "short", or only x when $2 is "line".
QString writeGenerator(const QTemporaryDir &dir)
{
    QString path = dir.filePath(QStringLiteral("flood.sh"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("#!/bin/sh\nif [ \"$2\" = line ]; then\n"
               "    head -c \"$1\" /dev/zero | tr '\\0' x\nelif [ \"$2\" = short ]; then\n"
               "    yes | head -c \"$1\"\nelse\n"
               "    yes " +
               shellQuoted(kLine.chopped(1)) + " | head -c \"$1\"\nfi\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// What the program writes.
QByteArray floodText(qsizetype bytes, Flood flood)
{
    if (flood == Flood::OneLine)
        return QByteArray(bytes, 'x');
    const QByteArray &line = repeatedLine(flood);
    QByteArray text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes)
        text += line;
    text.truncate(bytes);
    return text;
}

// What the measures print: milliseconds, peak memory, then what they have to say.
void report(double ms, long peakKb, const QByteArray &note = QByteArray())
{
    std::printf("%.3f %ld %s\n", ms, peakKb, note.constData());
}

int measureCat(const QString &generator, qsizetype bytes, Flood flood)
{
    const QByteArray command = shellQuoted(QFile::encodeName(generator)) + ' ' + QByteArray::number(bytes) +
                               ' ' + floodWord(flood) + " | cat > /dev/null";
    const auto start = Clock::now();
    const int status = std::system(command.constData());
    report(millisecondsSince(start), peakKilobytes());
    return status == 0 ? 0 : 1;
}

// Not shown: a bare QScintilla would take minutes to lay out a line of
// hundreds of megabytes.
int measureBareAppend(qsizetype bytes, Flood flood)
{
    const QByteArray text = floodText(bytes, flood);
    QsciScintilla editor;
    editor.setUtf8(true);
    editor.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    const auto start = Clock::now();
    editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()),
                         text.constData());
    QCoreApplication::processEvents();
    const double elapsed = millisecondsSince(start);
    report(elapsed, peakKilobytes(), editor.length() == bytes ? QByteArray() : QByteArray("(text lost)"));
    return 0;
}

int measureEditorRun(const QString &generator, qsizetype bytes, Flood flood)
{
    QWidget mainWindow;
    mainWindow.resize(800, 600);
    mainWindow.show();
    ProcessLauncher launcher(&mainWindow);
    PROCENTRY entry = newProcEntry();
    setProcFileName(entry, generator);
    setProcParams(entry, QString::number(bytes) + QLatin1Char(' ') + QString::fromLatin1(floodWord(flood)));
    RUNOPTIONS options;
    options.openOutput = true;

    // How long the event loop went without turning: what the user would see
    // as a window that neither paints nor takes Esc.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] { longestGap = qMax(longestGap, sinceTick.restart()); });
    sinceTick.start();
    ticker.start();

    const auto start = Clock::now();
    const ProcessLauncher::RunResult result = launcher.runProcess(entry, options);
    const double elapsed = millisecondsSince(start);
    const long peakKb = peakKilobytes();
    ticker.stop();

    const QByteArray kept = launcher.outputWindow()->text().toUtf8();
    QByteArray note = "kept " + QByteArray::number(kept.size() / 1e6, 'f', 1) +
                      " MB, longest gap between events " + QByteArray::number(longestGap) + " ms";
    if (result != ProcessLauncher::RunResult::Done)
        note += " (the run failed)";
    // Whatever was dropped, the end of the output must be there.
    const qsizetype tail = qMin<qsizetype>(bytes, 1'000'000);
    const qsizetype phase = flood == Flood::OneLine ? 0 : (bytes - tail) % repeatedLine(flood).size();
    if (kept.right(tail) != floodText(phase + tail, flood).sliced(phase))
        note += " (the end of the output is missing)";
    report(elapsed, peakKb, note);
    return 0;
}

struct Measure {
    double ms = 0;
    long peakKb = 0;
    QByteArray note;
    bool ok = false;
};

Measure runMeasure(const char *self, const char *kind, const QString &generator, qsizetype bytes, Flood flood)
{
    const QByteArray command = shellQuoted(self) + " --measure " + kind + ' ' +
                               shellQuoted(QFile::encodeName(generator)) + ' ' + QByteArray::number(bytes) +
                               ' ' + floodWord(flood);
    Measure measure;
    FILE *pipe = ::popen(command.constData(), "r");
    if (!pipe)
        return measure;
    char line[512] = {};
    const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
    const int status = ::pclose(pipe);
    if (!got || status != 0)
        return measure;
    char *rest = nullptr;
    measure.ms = std::strtod(line, &rest);
    measure.peakKb = std::strtol(rest, &rest, 10);
    measure.note = QByteArray(rest).trimmed();
    measure.ok = measure.ms > 0;
    return measure;
}

double megabytesPerSecond(qsizetype bytes, double ms)
{
    return bytes / 1e6 / (ms / 1000);
}

bool compare(const char *self, const QString &generator, qsizetype bytes, Flood flood)
{
    const Measure cat = runMeasure(self, "cat", generator, bytes, flood);
    const Measure append = runMeasure(self, "append", generator, bytes, flood);
    const Measure editor = runMeasure(self, "editor", generator, bytes, flood);
    if (!cat.ok || !append.ok || !editor.ok) {
        std::fprintf(stderr, "a measure failed\n");
        return false;
    }
    std::printf("a program writes %.0f MB of %s to its standard output\n", bytes / 1e6,
                flood == Flood::OneLine      ? "one line without a break"
                : flood == Flood::ShortLines ? "the shortest lines (yes)"
                                             : "lines");
    std::printf("  into cat > /dev/null:             %9.1f ms %8.1f MB/s\n", cat.ms,
                megabytesPerSecond(bytes, cat.ms));
    std::printf("  one append to a bare QScintilla:  %9.1f ms %8.1f MB/s  peak %6.0f MB\n", append.ms,
                megabytesPerSecond(bytes, append.ms), append.peakKb / 1024.0);
    std::printf("  run by the editor, output window: %9.1f ms %8.1f MB/s  peak %6.0f MB\n", editor.ms,
                megabytesPerSecond(bytes, editor.ms), editor.peakKb / 1024.0);
    std::printf("    %s\n", editor.note.constData());
    std::printf("  ratio editor run / cat:           %.2f\n", editor.ms / cat.ms);
    std::printf("  ratio editor run / one append:    %.2f\n", editor.ms / append.ms);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 6 && std::strcmp(argv[1], "--measure") == 0) {
        const QString generator = QFile::decodeName(argv[3]);
        const qsizetype bytes = std::atoll(argv[4]);
        const Flood flood = floodOf(argv[5]);
        if (std::strcmp(argv[2], "cat") == 0)
            return measureCat(generator, bytes, flood);
        QApplication app(argc, argv);
        if (std::strcmp(argv[2], "append") == 0)
            return measureBareAppend(bytes, flood);
        return measureEditorRun(generator, bytes, flood);
    }

    const qsizetype bytes = qsizetype((argc > 1 ? std::atof(argv[1]) : 200) * 1e6);
    QTemporaryDir dir;
    const QString generator = writeGenerator(dir);
    if (generator.isEmpty()) {
        std::fprintf(stderr, "cannot write the program\n");
        return 1;
    }
    for (const Flood flood : {Flood::Lines, Flood::ShortLines, Flood::OneLine}) {
        if (!compare(argv[0], generator, bytes, flood))
            return 1;
    }
    return 0;
}
