// Find in Files and Replace in Files through the real window, against the
// command-line tools in the same run: a generated site of 10,000 pages
// (about 200 MB) searched for a word and for a pattern, with a warm and a
// cold cache, against rg (ripgrep) and grep -r; and Replace in Files of
// 10,000 matches in 1,000 files against sed -i. The editor's times run from
// the menu command to the results painted and the editor idle again; the
// first result is timed from the command to the first line painted.
#include "app/mainwindow.h"
#include "core/commandids.h"
#include "core/menu.h"
#include "core/settingspaths.h"
#include "filesearch/filesearch.h"
#include "filesearch/resultsmodel.h"
#include "filesearch/resultswindow.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

namespace {

// These two counts give 100 x 100 = 10,000 pages, and page() also uses them as the bounds of its
// random links, so a link names a page that generateSite() writes.
constexpr int kFolders = 100;
constexpr int kPagesPerFolder = 100;
// With 40 words to a paragraph this makes 68 x 40 = 2,720 words a page, which is most of its size.
constexpr int kParagraphs = 68; // about 20 KB a page
constexpr int kWarmRuns = 5;
constexpr int kReplaceFiles = 1000;
constexpr int kMatchesPerFile = 10;

// None of these words contains "zephyr", so the hits of the word search come from the one sentence
// that page() adds, and their number is known beforehand.
const char *const kWords[] = {"site",   "page",  "table",   "river", "garden", "window", "letter", "market",
                              "winter", "light", "morning", "paper", "stone",  "travel", "music",  "corner"};

// One page: a head, navigation links, paragraphs of words, a footer. The
// word "zephyr" stands once in one page of a hundred; class="item-N" in each.
QByteArray page(int folder, int number, QRandomGenerator &random)
{
    QByteArray html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Page " +
                      QByteArray::number(folder) + "/" + QByteArray::number(number) +
                      "</title>\n<link rel=\"stylesheet\" href=\"../style.css\">\n</head>\n<body>\n<nav>\n";
    for (int link = 0; link < 10; ++link)
        html += "  <a href=\"../f" + QByteArray::number(random.bounded(kFolders)) + "/p" +
                QByteArray::number(random.bounded(kPagesPerFolder)) + ".html\">Link " +
                QByteArray::number(link) + "</a>\n";
    html += "</nav>\n<main>\n";
    for (int paragraph = 0; paragraph < kParagraphs; ++paragraph) {
        // The numbers run from 0 to 999 and the pattern search wants 990 to 999, so about one
        // paragraph in a hundred matches: some 6,800 of the 680,000 in the site.
        html += "<p class=\"item-" + QByteArray::number(random.bounded(1000)) + "\">";
        for (int word = 0; word < 40; ++word) {
            html += kWords[random.bounded(int(std::size(kWords)))];
            // A line ends after words 11, 23 and 35, so 40 words make lines of 12, 12, 12 and 4.
            // The opening tag therefore stands once on its line, and matches and matching lines
            // come to the same count.
            html += word % 12 == 11 ? "\n" : " ";
        }
        html += "</p>\n";
    }
    // Page 0 of each folder gets the sentence, which makes 100 matches over the 100 folders.
    if (number == 0)
        html += "<p>The zephyr came in from the sea.</p>\n";
    html += "</main>\n<footer>Copyright 2019 Example Press</footer>\n</body>\n</html>\n";
    return html;
}

qint64 generateSite(const QString &root)
{
    // The fixed seed repeats the same sequence in every run of the program, so that figures from
    // different runs can be compared. The one generator is handed on from page to page, which
    // keeps the pages different from each other.
    QRandomGenerator random(26);
    qint64 bytes = 0;
    for (int folder = 0; folder < kFolders; ++folder) {
        const QString dir = root + QStringLiteral("/f%1").arg(folder);
        QDir().mkpath(dir);
        for (int number = 0; number < kPagesPerFolder; ++number) {
            QFile file(dir + QStringLiteral("/p%1.html").arg(number));
            if (!file.open(QIODevice::WriteOnly))
                std::exit(1);
            bytes += file.write(page(folder, number, random));
        }
    }
    return bytes;
}

// The name to be replaced stands once in each of the ten lines, so a file holds kMatchesPerFile
// matches whether they are counted by match or by line.
QByteArray replacePage(int number)
{
    QByteArray html = "<html><body>\n";
    for (int i = 0; i < kMatchesPerFile; ++i)
        html += "<p>Line " + QByteArray::number(i) + " of page " + QByteArray::number(number) +
                " names oldname here, in a paragraph long enough to look like text.</p>\n";
    return html + "</body></html>\n";
}

void writeReplaceSet(const QString &root)
{
    // The callers remove the whole folder before each writing, so it has to be made anew here.
    QDir().mkpath(root);
    for (int number = 0; number < kReplaceFiles; ++number) {
        QFile file(root + QStringLiteral("/r%1.html").arg(number));
        if (!file.open(QIODevice::WriteOnly))
            std::exit(1);
        file.write(replacePage(number));
    }
}

// The sync comes first because the kernel can drop only pages already written to disk; changed
// ones would stay in memory and leave the cache partly warm. Returns false when the file cannot be
// opened or written, which main() takes to mean that there are no cold figures.
bool dropCaches()
{
    ::sync();
    std::ofstream drop("/proc/sys/vm/drop_caches");
    if (!drop)
        return false;
    drop << "3\n";
    // The stream holds the text in its buffer until the flush, so a refusal by the kernel shows
    // here and not at the line above.
    return bool(drop.flush());
}

// Returns milliseconds from before the shell starts until the command has ended, so the start of
// the shell and of the tool is part of the figure.
double runShell(const QString &command)
{
    QElapsedTimer timer;
    timer.start();
    if (std::system(command.toLocal8Bit().constData()) != 0)
        std::fprintf(stderr, "failed: %s\n", qPrintable(command));
    return double(timer.nsecsElapsed()) / 1e6;
}

// The main window, with the Find in Files dialog answered by the bench.
struct Editor {
    // Members are destroyed in reverse order, so the window goes first, while the prompts it
    // points to and its settings folder still exist. Keep the window last.
    QTemporaryDir settings;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;

    Editor()
    {
        // Set before the window is made, so that its constructor already runs with the empty
        // temporary folder and not with the user's own settings.
        SettingsPaths::setSettingsDirOverride(settings.path());
        window = std::make_unique<MainWindow>(QStringList(), &prompts);
        window->show();
    }

    [[nodiscard]] FileSearch *search() const { return window->fileSearch(); }

    // Call this before triggering the command: it only leaves the answer with the prompts, to be
    // used when the dialog comes up.
    void answer(const QString &folder, const QString &find, bool regex, const QString &replace = QString())
    {
        // The strings are captured by copy because the function may run after answer() has
        // returned and its reference parameters are gone.
        prompts.answerDialog([=](QDialog *dialog) {
            dialog->findChild<QComboBox *>("findText")->setEditText(find);
            dialog->findChild<QComboBox *>("replaceText")->setEditText(replace);
            dialog->findChild<QLineEdit *>("folderField")->setText(folder);
            dialog->findChild<QCheckBox *>("regularExpression")->setChecked(regex);
            // An empty replacement means a plain search, so replacing with nothing cannot be asked
            // for through this function.
            dialog->findChild<QPushButton *>(replace.isEmpty() ? "findButton" : "replaceButton")->click();
            return dialog->result();
        });
    }

    // Until what is queued has run and the list has been painted.
    void settle() const
    {
        // The first pass delivers queued changes to the list, repaint() then draws at once instead
        // of queueing a paint, and the second pass runs what the drawing itself queued.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (search()->resultsWindow())
            search()->resultsWindow()->list()->viewport()->repaint();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    struct Timing {
        double total = 0;
        // Milliseconds, like total; -1 says that no row has come yet, and it stays so when the
        // search finds nothing.
        double first = -1;
        int matches = 0;
    };

    Timing find(const QString &folder, const QString &text, bool regex)
    {
        answer(folder, text, regex);
        QElapsedTimer timer;
        Timing timing;
        bool done = false;
        // Connected before the command is triggered: a search that ended inside trigger() would
        // otherwise go unnoticed and the loop below would wait for ever.
        QMetaObject::Connection finished =
            QObject::connect(search(), &FileSearch::searchFinished, [&done] { done = true; });
        QMetaObject::Connection first;
        timer.start();
        window->app().hwndMenu->action(CmdSearchFindInFiles)->trigger();
        first = QObject::connect(search()->resultsModel(), &QAbstractItemModel::rowsInserted, [&] {
            // Rows arrive in many insertions; after the first one has set the time, the later ones
            // return here without forcing a paint.
            if (timing.first >= 0)
                return;
            // Painting right here, before the clock is read, puts the drawing of the first rows
            // into the figure.
            search()->resultsWindow()->list()->viewport()->repaint();
            timing.first = double(timer.nsecsElapsed()) / 1e6;
        });
        // Waiting for events lets the thread sleep between them, so the bench takes no processor
        // time from the search it measures.
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        settle();
        timing.total = double(timer.nsecsElapsed()) / 1e6;
        timing.matches = search()->resultsModel()->matchCount();
        // Both functions refer to local variables of this call, so they must be disconnected
        // before it returns; the next search would otherwise write to variables that are gone.
        QObject::disconnect(finished);
        QObject::disconnect(first);
        return timing;
    }

    struct ReplaceTiming {
        double preview = 0; // the search that lists what is to change
        double writing = 0; // from Replace to the files written
        int replaced = 0;
    };

    // Search for the preview, then Replace.
    ReplaceTiming replace(const QString &folder, const QString &from, const QString &to)
    {
        // The text in "to" makes answer() press the dialog's replace button. That leads to the
        // list of matches; the files are written after the second click, on the button of the
        // results window.
        answer(folder, from, false, to);
        bool searched = false;
        bool written = false;
        auto a = QObject::connect(search(), &FileSearch::searchFinished, [&] { searched = true; });
        auto b = QObject::connect(search(), &FileSearch::replaceFinished, [&] { written = true; });
        ReplaceTiming timing;
        QElapsedTimer timer;
        timer.start();
        window->app().hwndMenu->action(CmdSearchFindInFiles)->trigger();
        while (!searched)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        settle();
        timing.preview = double(timer.nsecsElapsed()) / 1e6;
        // Read before the second click, so this is the number of matches listed by the preview.
        timing.replaced = search()->resultsModel()->matchCount();
        // The clock starts again, so the writing time holds nothing of the preview.
        timer.start();
        search()->resultsWindow()->replaceButton()->click();
        while (!written)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        settle();
        timing.writing = double(timer.nsecsElapsed()) / 1e6;
        QObject::disconnect(a);
        QObject::disconnect(b);
        return timing;
    }
};

// Single quotes make the shell take the text literally; the text must not contain a single quote
// itself.
QString quoted(const QString &text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads this variable while QApplication is being constructed, so it has to be set before
    // that. A platform chosen by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir work;
    const QString site = work.path() + QStringLiteral("/site");
    const QString out = work.path() + QStringLiteral("/out.txt");
    const qint64 bytes = generateSite(site);
    std::printf("site: %d pages, %.1f MB, in %s\n", kFolders * kPagesPerFolder, double(bytes) / 1e6,
                qPrintable(site));

    // Declared after the work folder, so the editor is closed before the folder and the site in it
    // are removed.
    Editor editor;
    // The text goes to the editor's dialog, while rg and grep hold the same query as complete
    // shell commands.
    struct Query {
        const char *name;
        QString text;
        bool regex;
        QString rg;
        QString grep;
    };
    const QString globs = QStringLiteral("--iglob '*.htm' --iglob '*.html'");
    // The tools write to a real file because GNU grep stops at the first match when its output is
    // /dev/null, which would make its time meaningless here. Each arg() call fills its places in
    // one pass, so a percent sign in a path is not taken for a place.
    const Query queries[] = {
        {"word", QStringLiteral("zephyr"), false,
         QStringLiteral("rg -n -i -F %1 zephyr %2 > %3").arg(globs, quoted(site), quoted(out)),
         QStringLiteral("grep -r -n -i -F --include='*.htm' --include='*.html' zephyr %1 > %2")
             .arg(quoted(site), quoted(out))},
        {"pattern", QStringLiteral("class=\"item-99[0-9]\""), true,
         QStringLiteral("rg -n -i %1 'class=\"item-99[0-9]\"' %2 > %3").arg(globs, quoted(site), quoted(out)),
         QStringLiteral(
             "grep -r -n -i -E --include='*.htm' --include='*.html' 'class=\"item-99[0-9]\"' %1 > %2")
             .arg(quoted(site), quoted(out))},
    };

    // This call is both the test and a first emptying; the untimed search at the head of the loop
    // reads the pages back before the warm runs.
    const bool canDrop = dropCaches();
    std::printf("\n%-8s %-5s %10s %10s %10s %10s %9s %9s %9s\n", "search", "cache", "matches", "editor ms",
                "first ms", "rg ms", "grep ms", "ed/rg", "ed/grep");
    for (const Query &query : queries) {
        // Warm: each one read once before, then the best of a few runs, the
        // three taking turns so that a busy moment of the machine falls on all.
        editor.find(site, query.text, query.regex);
        Editor::Timing best;
        best.total = 1e300;
        double firstBest = 1e300;
        double rg = 1e300;
        double grep = 1e300;
        for (int run = 0; run < kWarmRuns; ++run) {
            const Editor::Timing t = editor.find(site, query.text, query.regex);
            if (t.total < best.total)
                best = t;
            // Kept apart from best, so the printed first-result time may come from another run
            // than the total beside it.
            firstBest = std::min(firstBest, t.first);
            rg = std::min(rg, runShell(query.rg));
            grep = std::min(grep, runShell(query.grep));
        }
        std::printf("%-8s %-5s %10d %10.1f %10.1f %10.1f %10.1f %9.2f %9.2f\n", query.name, "warm",
                    best.matches, best.total, firstBest, rg, grep, best.total / rg, best.total / grep);
        if (!canDrop)
            continue;
        // Emptied before each of the three, since the first would otherwise leave the pages in
        // memory for the next. Cold figures are single runs, not the best of several.
        dropCaches();
        const Editor::Timing cold = editor.find(site, query.text, query.regex);
        dropCaches();
        const double rgCold = runShell(query.rg);
        dropCaches();
        const double grepCold = runShell(query.grep);
        std::printf("%-8s %-5s %10d %10.1f %10.1f %10.1f %10.1f %9.2f %9.2f\n", query.name, "cold",
                    cold.matches, cold.total, cold.first, rgCold, grepCold, cold.total / rgCold,
                    cold.total / grepCold);
    }
    if (!canDrop)
        std::printf("cold cache: not measured, /proc/sys/vm/drop_caches cannot be written (not root)\n");

    // Replace in Files: 10,000 matches in 1,000 files, against sed -i on the same files.
    const QString set = work.path() + QStringLiteral("/replace");
    Editor::ReplaceTiming best;
    // Larger than any real time, so the first run replaces it; the sum of the two, 2e300, still
    // fits in a double.
    best.preview = best.writing = 1e300;
    double sedBest = 1e300;
    for (int run = 0; run < kWarmRuns; ++run) {
        // After a replace the files no longer contain the old name, so each run needs a fresh set,
        // and sed gets another one below.
        QDir(set).removeRecursively();
        writeReplaceSet(set);
        ::sync(); // what the files' making left to write is no part of the run
        const Editor::ReplaceTiming t =
            editor.replace(set, QStringLiteral("oldname"), QStringLiteral("newname"));
        // Runs are compared by their sum, so both parts come from one run: 300 + 200 ms beats 250
        // + 280 ms, although the latter has the shorter preview.
        if (t.preview + t.writing < best.preview + best.writing)
            best = t;
        QDir(set).removeRecursively();
        writeReplaceSet(set);
        ::sync();
        sedBest =
            std::min(sedBest, runShell(QStringLiteral("find %1 -name '*.html' -print0 | xargs -0 sed -i "
                                                      "'s/oldname/newname/g'")
                                           .arg(quoted(set))));
    }
    const double total = best.preview + best.writing;
    // sed has no preview, so the second ratio sets the writing alone against it.
    std::printf(
        "\nreplace: %d matches in %d files; editor %.1f ms (preview %.1f, Replace %.1f), sed -i %.1f ms, "
        "ratio %.2f (Replace alone %.2f)\n",
        best.replaced, kReplaceFiles, total, best.preview, best.writing, sedBest, total / sedBest,
        best.writing / sedBest);
    std::printf(
        "editor times: from the command (or Replace) to the list painted and the editor idle; best of %d "
        "warm runs\n",
        kWarmRuns);
    // The status depends on the count alone, 1,000 x 10 = 10,000 matches listed in the best run;
    // slow times do not make the bench fail.
    return best.replaced == kReplaceFiles * kMatchesPerFile ? 0 : 1;
}
