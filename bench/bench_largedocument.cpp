// A large HTML page opened in the real main window with the default settings
// (word wrap on, HTML colouring), against a plain QScintilla with neither,
// each in a process of its own, at 1, 10 and 35 MB: time to the first painted
// text, time until the editor is idle, Ctrl+End, the longest stall of the
// event loop after the commands of a scripted session (beyond the work of the
// command itself), and peak memory. Medians of three runs, as ratios to the
// plain editor measured in the same run. Then the same page as one line, each
// line break a blank, against the page in lines, both in Vellix: one long line
// should cost what the same bytes in ordinary lines do.
#include "app/mainwindow.h"
#include "app/ringarrowbutton.h"
#include "app/ringbuttons.h"
#include "bench/listingpage.h"
#include "core/commandids.h"
#include "core/menu.h"
#include "core/settingspaths.h"
#include "editor/editcontrol.h"
#include "ring/ringfile.h"
#include "support/scriptedprompts.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

constexpr int kRuns = 3;
const char *const kLastWord = "finalword";

QByteArray page(qint64 bytes)
{
    return listingPage(bytes, kLastWord);
}

// Runs the event loop until Scintilla has no idle work (a background wrap or
// styling) left; returns the longest single pass of the loop in ms.
double untilIdle(QsciScintilla *sci, double *longest = nullptr)
{
    auto *core = reinterpret_cast<QObject *>(sci->SendScintilla(QsciScintillaBase::SCI_GETDIRECTPOINTER));
    const auto busy = [core] {
        for (const QTimer *timer : core->findChildren<QTimer *>(Qt::FindDirectChildrenOnly))
            if (timer->isActive())
                return true;
        return false;
    };
    double worst = 0;
    int quiet = 0;
    while (quiet < 3) {
        QElapsedTimer pass;
        pass.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents();
        worst = std::max(worst, pass.nsecsElapsed() / 1e6);
        quiet = busy() ? 0 : quiet + 1;
    }
    if (longest)
        *longest = std::max(*longest, worst);
    return worst;
}

void key(QWidget *widget, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
         const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

// What one editor under test offers the session.
struct Subject {
    QsciScintilla *sci = nullptr;
    std::function<void()> find;      // Find of the last word, from the top
    std::function<void()> changeAll; // of a word on one line in a hundred
    std::function<void()> switchDocument;
    // Word Wrap turned on by hand once the page is shown, if set.
    std::function<void()> wrapOn;
};

// Results of one run, by name.
using Figures = std::map<std::string, double>;

double peakMemoryMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

void session(Subject &s, QElapsedTimer &clock, Figures &figures)
{
    QWidget *view = s.sci->viewport();
    bool painted = false;
    struct PaintSpy : QObject {
        bool *flag;
        explicit PaintSpy(bool *f) : flag(f) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                *flag = true;
            return false;
        }
    } spy(&painted);
    view->installEventFilter(&spy);
    while (!painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    figures["first paint"] = clock.nsecsElapsed() / 1e6;
    untilIdle(s.sci);
    figures["idle"] = clock.nsecsElapsed() / 1e6;
    figures["memory open"] = peakMemoryMb();

    double stall = 0;
    double command = 0;
    if (s.wrapOn) {
        // Turned on, and the keys below come at once: the wrap is not waited for.
        QElapsedTimer t;
        t.start();
        s.wrapOn();
        figures["wrap on"] = t.nsecsElapsed() / 1e6;
        command = figures["wrap on"];
    }
    const auto act = [&](const char *name, const std::function<void()> &work) {
        QElapsedTimer t;
        t.start();
        work();
        const double own = t.nsecsElapsed() / 1e6;
        command = std::max(command, own);
        double longest = 0;
        untilIdle(s.sci, &longest);
        stall = std::max(stall, longest);
        if (name) {
            figures[name] = t.nsecsElapsed() / 1e6;
            figures[std::string("stall after ") + name] = longest;
            // What the user waits for at most: the command itself, or a pass of
            // the event loop after it.
            double &wait = figures[std::string("wait on ") + name];
            wait = std::max({wait, own, longest});
        }
    };
    s.sci->setFocus();
    act("ctrl+end", [&] { key(s.sci, Qt::Key_End, Qt::ControlModifier); });
    act("ctrl+home", [&] { key(s.sci, Qt::Key_Home, Qt::ControlModifier); });
    for (int i = 0; i < 5; ++i)
        act("page down", [&] { key(s.sci, Qt::Key_PageDown); });
    QScrollBar *bar = s.sci->verticalScrollBar();
    for (int step = 1; step <= 10; ++step)
        act("scroll bar", [&] { bar->setSliderPosition(bar->maximum() * step / 10); });
    act(nullptr, [&] { key(s.sci, Qt::Key_End, Qt::ControlModifier); });
    // Each keystroke on its own: the user waits for one at a time.
    for (const char c : QByteArray("<b>x</b>"))
        act("typing", [&] { key(s.sci, c, Qt::NoModifier, QString(QLatin1Char(c))); });
    act(nullptr, [&] { key(s.sci, Qt::Key_Home, Qt::ControlModifier); });
    act("find", s.find);
    act("change all", s.changeAll);
    act("switch", s.switchDocument);
    act(nullptr, s.switchDocument);
    figures["stall"] = stall;
    figures["longest command"] = command;
}

std::function<int(QDialog *)> answer(const QString &find, const QString &replace, const char *button)
{
    return [find, replace, button](QDialog *dialog) {
        dialog->findChild<QComboBox *>(QStringLiteral("findText"))->setEditText(find);
        if (auto *field = dialog->findChild<QComboBox *>(QStringLiteral("replaceText")))
            field->setEditText(replace);
        if (auto *prompt = dialog->findChild<QCheckBox *>(QStringLiteral("promptOnReplace")))
            prompt->setChecked(false);
        dialog->findChild<QRadioButton *>(QStringLiteral("entireScope"))->setChecked(true);
        dialog->findChild<QRadioButton *>(QStringLiteral("global"))->setChecked(true);
        dialog->findChild<QPushButton *>(QLatin1String(button))->click();
        return dialog->result();
    };
}

Figures runVellix(const QString &file, const QString &small, const QString &settings, bool wrap)
{
    Figures figures;
    QElapsedTimer clock;
    clock.start();
    SettingsPaths::setSettingsDirOverride(settings);
    ScriptedPrompts prompts;
    MainWindow window(QStringList{small, file}, &prompts);
    window.resize(1000, 700);
    window.show();
    Ring &ring = window.ring();
    // Commands as the user gives them: the ring arrow, the menu items.
    const auto ringRight = [&window] { window.ringButtons()->rightButton()->click(); };
    const auto choose = [&window](int id) { window.app().hwndMenu->action(id)->trigger(); };
    if (ring.current()->hwndEdit->textLength() < 1000000)
        ringRight();
    Subject s;
    s.sci = static_cast<QsciScintilla *>(ring.current()->hwndEdit->editorWidget());
    s.find = [&] {
        prompts.answerDialog(answer(QString::fromLatin1(kLastWord), QString(), "okButton"));
        choose(CmdSearchFind);
    };
    s.changeAll = [&] {
        prompts.answerDialog(answer(QStringLiteral("rarity"), QStringLiteral("RARITY"), "changeAllButton"));
        choose(CmdSearchReplace);
    };
    s.switchDocument = ringRight;
    if (wrap)
        s.wrapOn = [&] { choose(CmdOptionsWordWrap); };
    session(s, clock, figures);
    figures["memory"] = peakMemoryMb();
    return figures;
}

Figures runPlain(const QString &file, const QString &small, bool wrap)
{
    Figures figures;
    QElapsedTimer clock;
    clock.start();
    QStackedWidget window;
    window.resize(1000, 700);
    auto *other = new QsciScintilla;
    auto *sci = new QsciScintilla;
    for (auto [editor, path] : {std::pair{other, small}, std::pair{sci, file}}) {
        editor->setUtf8(true);
        editor->setWrapMode(QsciScintilla::WrapNone);
        QFile in(path);
        if (in.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = in.readAll();
            editor->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(bytes.size()),
                                  bytes.constData());
        }
        window.addWidget(editor);
    }
    window.setCurrentWidget(sci);
    window.show();
    Subject s;
    s.sci = sci;
    s.find = [sci] {
        sci->findFirst(QString::fromLatin1(kLastWord), false, false, false, false, true, 0, 0);
    };
    // Scintilla's own search and replace costs time in proportion to the text
    // for each match; a plain program replaces all in one pass instead.
    s.changeAll = [sci] {
        const auto *data = static_cast<const char *>(
            sci->SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
        QByteArray text(data, sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
        text.replace("rarity", "RARITY");
        sci->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, 0UL, long(text.size()));
        sci->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<uintptr_t>(text.size()),
                           text.constData());
    };
    s.switchDocument = [&window, sci, other] {
        window.setCurrentWidget(window.currentWidget() == sci ? static_cast<QWidget *>(other) : sci);
    };
    if (wrap)
        s.wrapOn = [sci, other] {
            sci->setWrapMode(QsciScintilla::WrapWord);
            other->setWrapMode(QsciScintilla::WrapWord);
        };
    session(s, clock, figures);
    figures["memory"] = peakMemoryMb();
    return figures;
}

int runOne(const QStringList &args)
{
    const QString variant = args.value(2), file = args.value(3), small = args.value(4);
    QTemporaryDir settings;
    const bool wrap = variant.endsWith(QLatin1String("-wrap"));
    const Figures figures = variant.startsWith(QLatin1String("vellix"))
                                ? runVellix(file, small, settings.path(), wrap)
                                : runPlain(file, small, wrap);
    for (const auto &[name, value] : figures)
        std::printf("%s=%.1f\n", name.c_str(), value);
    return 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

QString writePage(const QString &path, const QByteArray &bytes)
{
    QFile out(path);
    if (out.open(QIODevice::WriteOnly))
        out.write(bytes);
    return path;
}

using Results = std::map<std::string, std::vector<double>>;

// Medians of kRuns runs of each variant on its file, each in a process of its own.
std::vector<Results> measure(const QList<QPair<QString, QString>> &variantsAndFiles, const QString &small,
                             int runs = kRuns)
{
    std::vector<Results> results(variantsAndFiles.size());
    for (int run = 0; run < runs; ++run) {
        for (qsizetype v = 0; v < variantsAndFiles.size(); ++v) {
            QProcess child;
            child.start(
                QCoreApplication::applicationFilePath(),
                {QStringLiteral("--one"), variantsAndFiles[v].first, variantsAndFiles[v].second, small});
            child.waitForFinished(-1);
            for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
                const qsizetype eq = line.indexOf('=');
                if (eq > 0)
                    results[v][line.left(eq).toStdString()].push_back(line.mid(eq + 1).toDouble());
            }
        }
    }
    return results;
}

void report(int mb, const std::vector<std::string> &names, Results &measured, Results &baseline)
{
    for (const std::string &name : names) {
        const double base = median(baseline[name]);
        const double value = median(measured[name]);
        std::printf("%-5d %-12s %10.1f %10.1f %7.2f\n", mb, name.c_str(), value, base,
                    base > 0 ? value / base : 0.0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--one") {
        QApplication app(argc, argv);
        return runOne(QCoreApplication::arguments());
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString small = writePage(dir.filePath(QStringLiteral("small.html")), page(20000));
    const QList<int> sizes = QCoreApplication::arguments().size() > 1
                                 ? QList<int>{QCoreApplication::arguments().at(1).toInt()}
                                 : QList<int>{1, 10, 35};
    const std::vector<std::string> names = {"first paint", "idle",   "ctrl+end", "typing",      "find",
                                            "change all",  "switch", "stall",    "memory open", "memory"};
    const QString vellix = QStringLiteral("vellix");
    std::printf("Vellix (defaults: wrap on, HTML colouring) / plain QScintilla (no wrap, no lexer), "
                "medians of %d\n",
                kRuns);
    std::printf("%-5s %-12s %10s %10s %7s\n", "MB", "figure", "Vellix", "plain", "ratio");
    std::map<int, Results> inLines;
    for (const int mb : sizes) {
        const QString file =
            writePage(dir.filePath(QStringLiteral("page%1.html").arg(mb)), page(qint64(mb) << 20));
        std::vector<Results> results = measure({{QStringLiteral("plain"), file}, {vellix, file}}, small);
        report(mb, names, results[1], results[0]);
        inLines[mb] = results[1];
        QFile::remove(file);
    }
    std::printf("\nVellix, the page as one line / the same page in lines (above), medians of %d\n", kRuns);
    std::printf("%-5s %-12s %10s %10s %7s\n", "MB", "figure", "one line", "lines", "ratio");
    for (const int mb : sizes) {
        const QString file = writePage(dir.filePath(QStringLiteral("line%1.html").arg(mb)),
                                       page(qint64(mb) << 20).replace('\n', ' '));
        std::vector<Results> results = measure({{vellix, file}}, small);
        report(mb, names, results[0], inLines[mb]);
        QFile::remove(file);
    }
    // A plain QScintilla takes about half a second a megabyte to wrap up to
    // the end: one run each.
    std::printf("\nWord Wrap turned on by hand once the page is shown, then the session at once: Vellix / "
                "plain QScintilla with wrap turned on the same way, one run\n");
    std::printf("%-5s %-12s %10s %10s %7s\n", "MB", "figure", "Vellix", "plain", "ratio");
    std::vector<std::string> wrapNames = names;
    wrapNames.insert(wrapNames.begin() + 2, "wrap on");
    for (const char *key : {"ctrl+end", "page down", "typing"})
        wrapNames.push_back(std::string("wait on ") + key);
    for (const int mb : sizes) {
        const QString file =
            writePage(dir.filePath(QStringLiteral("wrap%1.html").arg(mb)), page(qint64(mb) << 20));
        std::vector<Results> results =
            measure({{QStringLiteral("plain-wrap"), file}, {QStringLiteral("vellix-wrap"), file}}, small, 1);
        report(mb, wrapNames, results[1], results[0]);
        QFile::remove(file);
    }
    std::printf("ms, except memory: peak resident MB (memory open: once the page is shown). stall: the "
                "longest pass of the event loop after any\n"
                "command of the session (Ctrl+End, Page Down, scroll bar to the end, typing at the end,\n"
                "Find of the last word, Change All, switching documents). wait on: the longest of the "
                "command itself and the passes after it.\n");
    return 0;
}
