// Typing into a 35 MB page in the real main window with the recovery journal
// on (the default) against off (JOURNAL=0), each in a process of its own: a
// key every 10 ms, 1,000 keys at the end of the page's first line, as a quick
// typist would. Per key: the time from the key to the editor idle again (the
// key handled and painted); the longest pass of the event loop over the whole
// run (a journal write that held up the keys would show there); and the size
// of the journal afterwards, which must be about the size of the keys, not of
// the page. Medians of three runs, as ratios of on to off.
#include "app/mainwindow.h"
#include "bench/listingpage.h"
#include "core/settingspaths.h"
#include "editor/editcontrol.h"
#include "ring/ringfile.h"
#include "support/scriptedprompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 3;
constexpr int kKeys = 1000;
constexpr int kKeyEveryMs = 10;

void key(QWidget *widget, int code, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

// Runs the event loop for ms; returns its longest single pass.
double runLoopFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    double longest = 0;
    while (clock.elapsed() < ms) {
        QElapsedTimer pass;
        pass.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        longest = std::max(longest, pass.nsecsElapsed() / 1e6);
    }
    return longest;
}

qint64 journalBytes(const QString &stateHome)
{
    qint64 bytes = 0;
    const QDir folder(stateHome + QStringLiteral("/vellix/recovery"));
    for (const QFileInfo &file : folder.entryInfoList({QStringLiteral("*.journal")}, QDir::Files))
        bytes += file.size();
    return bytes;
}

// One run in this process: prints name=value lines.
int runOne(const QStringList &arguments)
{
    const bool journal = arguments.at(2) == QLatin1String("on");
    const QString &file = arguments.at(3);
    QTemporaryDir settings;
    SettingsPaths::setSettingsDirOverride(settings.path());
    const QString state = settings.filePath(QStringLiteral("state"));
    qputenv("XDG_STATE_HOME", QFile::encodeName(state));
    if (!journal) {
        QFile ini(settings.filePath(QStringLiteral("VELLIX.INI")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[VELLIX]\nJOURNAL=0\n");
    }
    ScriptedPrompts prompts;
    MainWindow window({file}, &prompts);
    window.show();
    EditControl *edit = window.ring().current()->hwndEdit;
    edit->editorWidget()->setFocus();
    const int at = edit->lineLength(0);
    edit->setSelection(at, at);
    runLoopFor(3000);

    std::vector<double> perKey;
    double stall = 0;
    for (int i = 0; i < kKeys; ++i) {
        QElapsedTimer clock;
        clock.start();
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : edit->editorWidget();
        if (i % 60 == 59)
            key(focus, Qt::Key_Return, QStringLiteral("\r"));
        else
            key(focus, Qt::Key_A + i % 26, QString(QLatin1Char(char('a' + i % 26))));
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        perKey.push_back(clock.nsecsElapsed() / 1e6);
        stall = std::max({stall, perKey.back(), runLoopFor(kKeyEveryMs - int(clock.elapsed()))});
    }
    // The last keys reach the journal a moment after typing stops.
    stall = std::max(stall, runLoopFor(1500));
    std::sort(perKey.begin(), perKey.end());
    double total = 0;
    for (double ms : perKey)
        total += ms;
    std::printf("key median=%f\nkey mean=%f\nkey 99th=%f\nstall=%f\njournal bytes=%lld\n",
                perKey[perKey.size() / 2], total / double(perKey.size()), perKey[perKey.size() * 99 / 100],
                stall, static_cast<long long>(journalBytes(state)));
    std::fflush(stdout);
    return 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

using Results = std::map<std::string, std::vector<double>>;

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--one") {
        QApplication app(argc, argv);
        return runOne(QCoreApplication::arguments());
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page35.html"));
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(listingPage(qint64(35) << 20, "finalword")) < 0)
            return 1;
    }
    std::map<QString, Results> results;
    for (int run = 0; run < kRuns; ++run) {
        for (const QString &variant : {QStringLiteral("off"), QStringLiteral("on")}) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--one"), variant, file});
            child.waitForFinished(-1);
            for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
                const qsizetype eq = line.indexOf('=');
                if (eq > 0)
                    results[variant][line.left(eq).toStdString()].push_back(line.mid(eq + 1).toDouble());
            }
        }
    }
    std::printf("1,000 keys typed into a 35 MB page, a key every %d ms; journal on / off, medians of %d\n",
                kKeyEveryMs, kRuns);
    std::printf("%-14s %10s %10s %7s\n", "figure", "on", "off", "ratio");
    for (const char *name : {"key median", "key mean", "key 99th", "stall"}) {
        const double on = median(results[QStringLiteral("on")][name]);
        const double off = median(results[QStringLiteral("off")][name]);
        std::printf("%-14s %10.3f %10.3f %7.2f\n", name, on, off, off > 0 ? on / off : 0.0);
    }
    std::printf("ms. key: from the key to the editor idle again; stall: the longest pass of the event loop "
                "while typing and\nfor 1.5 s after.\n");
    std::printf("journal after the keys: %.0f bytes for %d keys (the page: %lld bytes)\n",
                median(results[QStringLiteral("on")]["journal bytes"]), kKeys,
                static_cast<long long>(QFileInfo(file).size()));
    return 0;
}
