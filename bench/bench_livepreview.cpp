// The live preview in the real main window, with the default settings and the real page engine.
//  1. Typing 200 keys into a 100 KB page, in bursts of ten keys 40 ms apart with a pause of
//     350 ms after each (so that the page is brought up to date, and loads and paints, while
//     the next keys come), with the preview off and on, alternating, three times each (the best of each): the
//     time from each key until it is painted and the editor is idle again (mean and longest), and the longest
//     the event loop was held up at all (a 2 ms heartbeat), as ratios on/off.
//  2. From the last key to the updated page painted, for pages of 10 KB, 100 KB and 1 MB
//     (median of five), against the engine loading the same file from disk in a view of its
//     own until painted, measured in the same run; and the preview's own work on the text for
//     each update (marking and encoding), which runs in the editor's thread.
//  3. Memory: the editor's resident set and the engine's processes (proportional set sizes)
//     with the preview off and on.
#include "app/mainwindow.h"
#include "bench/besttime.h"
#include "core/commandids.h"
#include "core/menu.h"
#include "core/settingspaths.h"
#include "editor/editcontrol.h"
#include "ring/ringfile.h"
#include "support/scriptedprompts.h"
#include "testmode/livepreview.h"
#include "testmode/previewpage.h"
#include "testmode/previewview.h"
#include "testmode/web/viewerenvironment.h"
#include "testmode/web/webviewer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <numeric>
#include <vector>

namespace {

constexpr int kKeys = 200;
constexpr int kBurst = 10;
constexpr int kKeyGapMs = 40;
constexpr int kPauseMs = 350;
constexpr int kLatencyRuns = 5;

// A hand-written page much like a long article: headings, paragraphs with inline markup,
// lists and a table now and then.
QByteArray page(qint64 bytes)
{
    QByteArray out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Article</title>\n"
                     "<style>body { font-family: serif; max-width: 50em } td { padding: 2px }</style>\n"
                     "</head>\n<body>\n";
    for (int i = 0; out.size() < bytes; ++i) {
        const QByteArray n = QByteArray::number(i);
        out += "<h2 id=\"s" + n + "\">Section " + n +
               "</h2>\n<p>Some words of the section, <b>bold</b> and "
               "<i>italic</i>, with <a href=\"#s" +
               n +
               "\">a link</a> and a few more words to fill a line of "
               "text or two in the page as people write them.</p>\n";
        if (i % 4 == 0)
            out += "<ul>\n<li>First point\n<li>Second point, a little longer\n<li>Third</ul>\n";
        if (i % 9 == 0)
            out += "<table><tr><td>a " + n + "<td>b<td>c</tr><tr><td>d<td>e<td>f</tr></table>\n";
    }
    out += "<p id=\"end\">The end.</p>\n</body></html>\n";
    return out;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Runs the event loop until done() or the time is up.
bool waitFor(const std::function<bool()> &done, int ms = 60000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

// The longest the event loop went without turning, beyond the beat itself.
class Heartbeat : public QObject {
public:
    Heartbeat()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(2);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const double now = m_clock.nsecsElapsed() / 1e6;
            m_longest = std::max(m_longest, now - m_last - 2);
            m_last = now;
        });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    double stop()
    {
        m_timer.stop();
        return m_longest;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_last = 0;
    double m_longest = 0;
};

struct Typing {
    double meanKeyMs = 0;
    double longestKeyMs = 0;
    double longestStallMs = 0;
};

// 200 keys in bursts, each posted as the keyboard would post it; a key counts until its change
// is painted and the event loop is idle again.
Typing typeKeys(EditControl *edit)
{
    QWidget *target = edit->editorWidget();
    std::vector<double> latencies;
    QElapsedTimer clock;
    double sent = 0;
    bool waiting = false;
    const auto connection = QObject::connect(edit, &EditControl::textChanged, edit, [&] {
        if (!waiting)
            return;
        QTimer::singleShot(0, edit, [&] {
            if (!waiting)
                return;
            waiting = false;
            latencies.push_back(clock.nsecsElapsed() / 1e6 - sent);
        });
    });
    Heartbeat heartbeat;
    heartbeat.start();
    clock.start();
    double due = 0;
    for (int i = 0; i < kKeys; ++i) {
        waitFor([&] { return clock.nsecsElapsed() / 1e6 >= due; });
        const QChar c = QLatin1Char("preview"[i % 7]);
        sent = clock.nsecsElapsed() / 1e6;
        waiting = true;
        QCoreApplication::postEvent(target,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c));
        QCoreApplication::postEvent(target,
                                    new QKeyEvent(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, c));
        waitFor([&] { return !waiting; });
        due = sent + ((i + 1) % kBurst == 0 ? kPauseMs : kKeyGapMs);
    }
    settle(kPauseMs + 200);
    Typing result;
    result.longestStallMs = heartbeat.stop();
    QObject::disconnect(connection);
    result.meanKeyMs = std::accumulate(latencies.begin(), latencies.end(), 0.0) / double(latencies.size());
    result.longestKeyMs = *std::max_element(latencies.begin(), latencies.end());
    return result;
}

// Proportional set sizes of every process below this one: the engine's.
double engineMemoryMb()
{
    std::map<int, int> parents;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            parents[pid] = fields[1].toInt();
    }
    const int self = int(QCoreApplication::applicationPid());
    double kb = 0;
    for (const auto &[pid, parent] : parents) {
        int up = parent;
        while (up > 1 && up != self && parents.count(up))
            up = parents[up];
        if (up != self)
            continue;
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
        if (!rollup.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &l : rollup.readAll().split('\n'))
            if (l.startsWith("Pss:"))
                kb += l.mid(4).trimmed().split(' ').first().toDouble();
    }
    return kb / 1024;
}

double ownMemoryMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// A page of its own that says when it has painted, as the preview's does.
class PaintedPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    bool painted = false;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int,
                                  const QString &) override
    {
        if (message == QLatin1String("painted"))
            painted = true;
    }
};

// The engine alone: the same file from disk, loaded and painted in a view of its own.
double engineLoadMs(const QString &file)
{
    QWebEngineView view;
    auto *pageOfView = new PaintedPage(&view);
    view.setPage(pageOfView);
    view.resize(600, 800);
    view.show();
    std::vector<double> times;
    for (int run = 0; run < kLatencyRuns; ++run) {
        pageOfView->painted = false;
        bool loaded = false;
        const auto c = QObject::connect(pageOfView, &QWebEnginePage::loadFinished, pageOfView, [&](bool) {
            loaded = true;
            pageOfView->runJavaScript(
                QStringLiteral("requestAnimationFrame(function () {"
                               "  requestAnimationFrame(function () { console.log('painted'); });"
                               "})"));
        });
        QElapsedTimer clock;
        clock.start();
        pageOfView->load(QUrl::fromLocalFile(file));
        waitFor([&] { return loaded && pageOfView->painted; });
        times.push_back(clock.nsecsElapsed() / 1e6);
        QObject::disconnect(c);
    }
    return median(times);
}

struct Editor {
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;

    explicit Editor(const QString &file)
    {
        window = std::make_unique<MainWindow>(QStringList{file}, &prompts);
        window->setViewerLibrary(WebViewer::library());
        window->resize(1200, 800);
        window->show();
        waitFor([this] { return window->isVisible(); });
        settle(300);
    }
    EditControl *edit() { return window->ring().current()->hwndEdit; }
    PreviewView *preview() { return window->livePreview().view(); }
    void setPreview(bool on)
    {
        if ((window->app().livePreview == 1) == on)
            return;
        bool shown = false;
        window->app().hwndMenu->action(CmdOptionsLivePreview)->trigger();
        if (on) {
            QObject::connect(preview(), &PreviewView::pageShown, preview(), [&shown] { shown = true; });
            waitFor([&] { return shown; });
        }
        settle(500);
    }
    // The caret in the middle of the text, inside a paragraph.
    void caretInside()
    {
        const QByteArray text = edit()->text();
        const int at = int(text.indexOf("a few more words", text.size() / 2));
        edit()->setSelection(at, at);
        edit()->editorWidget()->setFocus();
        settle(100);
    }
};

double lastKeyToPageMs(Editor &editor)
{
    std::vector<double> times;
    PreviewView *view = editor.preview();
    for (int run = 0; run < kLatencyRuns; ++run) {
        bool shown = false;
        const auto c = QObject::connect(view, &PreviewView::pageShown, view, [&shown] { shown = true; });
        QElapsedTimer clock;
        clock.start();
        QCoreApplication::postEvent(
            editor.edit()->editorWidget(),
            new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("x")));
        waitFor([&] { return shown; });
        times.push_back(clock.nsecsElapsed() / 1e6);
        QObject::disconnect(c);
        settle(200);
    }
    return median(times);
}

} // namespace

int main(int argc, char *argv[])
{
    prepareViewerEnvironment();
    QApplication app(argc, argv);
    QTemporaryDir settings;
    QTemporaryDir site;
    SettingsPaths::setSettingsDirOverride(settings.path());
    qputenv("XDG_STATE_HOME", QFile::encodeName(settings.filePath(QStringLiteral("state"))));

    const std::vector<std::pair<const char *, qint64>> sizes = {
        {"10 KB", 10 << 10}, {"100 KB", 100 << 10}, {"1 MB", 1 << 20}};
    std::map<qint64, QString> files;
    for (const auto &[name, bytes] : sizes) {
        const QString path = site.filePath(QStringLiteral("page%1.htm").arg(bytes));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(page(bytes)) < 0)
            return 1;
        files[bytes] = path;
    }

    std::printf("1. Typing %d keys into a 100 KB page (bursts of %d, %d ms apart, %d ms pauses)\n", kKeys,
                kBurst, kKeyGapMs, kPauseMs);
    double memoryOff = 0;
    double memoryOn = 0;
    double engineOff = 0;
    double engineOn = 0;
    {
        Editor editor(files[100 << 10]);
        const QByteArray original = editor.edit()->text();
        std::map<bool, std::vector<Typing>> runs;
        for (const bool on : {false, true, false, true, false, true}) {
            editor.setPreview(on);
            if (on) {
                memoryOn = std::max(memoryOn, ownMemoryMb());
                engineOn = std::max(engineOn, engineMemoryMb());
            } else if (memoryOff == 0) {
                memoryOff = ownMemoryMb();
                engineOff = engineMemoryMb();
            }
            editor.caretInside();
            runs[on].push_back(typeKeys(editor.edit()));
            editor.edit()->setText(original);
            settle(kPauseMs + 500);
        }
        auto best = [&runs](bool on, double Typing::*field) {
            double value = 1e300;
            for (const Typing &t : runs[on])
                value = std::min(value, t.*field);
            return value;
        };
        const struct {
            const char *name;
            double Typing::*field;
        } rows[] = {{"time per key, mean", &Typing::meanKeyMs},
                    {"time per key, longest", &Typing::longestKeyMs},
                    {"longest stall of the editor", &Typing::longestStallMs}};
        std::printf("   %-30s %10s %10s %8s\n", "", "off (ms)", "on (ms)", "on/off");
        for (const auto &row : rows) {
            const double off = best(false, row.field);
            const double on = best(true, row.field);
            std::printf("   %-30s %10.2f %10.2f %8.2f\n", row.name, off, on, on / off);
        }
    }

    std::printf("\n2. From the last key to the updated page painted (the pause is %d ms)\n",
                LivePreview::kPauseMs);
    std::printf("   %-8s %12s %14s %14s %10s %14s\n", "page", "key->page", "beyond pause", "engine alone",
                "ratio", "marking (ms)");
    for (const auto &[name, bytes] : sizes) {
        const double engine = engineLoadMs(files[bytes]);
        Editor editor(files[bytes]);
        editor.setPreview(true);
        editor.caretInside();
        const double latency = lastKeyToPageMs(editor);
        const QByteArray text = editor.edit()->text();
        const FileFormat format = editor.window->ring().current()->format;
        const QString &file = files[bytes];
        const double marking = bestMs(5, [&] { buildPreviewPage(text, format, file); });
        const double beyond = latency - LivePreview::kPauseMs;
        std::printf("   %-8s %10.1f ms %11.1f ms %11.1f ms %10.2f %14.2f\n", name, latency, beyond, engine,
                    beyond / engine, marking);
        editor.setPreview(false);
    }

    std::printf("\n3. Memory with a 100 KB page\n");
    std::printf("   editor process (resident)   off %7.1f MB   on %7.1f MB   on/off %.2f\n", memoryOff,
                memoryOn, memoryOn / memoryOff);
    std::printf("   engine processes (PSS)      off %7.1f MB   on %7.1f MB\n", engineOff, engineOn);
    return 0;
}
