// Loading and saving a 35 MB HTML document, against reading and writing the
// same bytes with plain file I/O in the same run; plus the peak memory of a load.
#include "app/mainwindow.h"
#include "bench/besttime.h"
#include "core/filecodec.h"
#include "core/settingspaths.h"
#include "editor/editcontrol.h"
#include "ring/fileio.h"
#include "ring/inplacebackup.h"
#include "ring/ringfile.h"
#include "support/scriptedprompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kTargetSize = 35 * 1024 * 1024;

// The accented word is either a UTF-8 character or, as many hand-written
// pages have it, an entity that keeps the file ASCII.
QByteArray generatedPage(const QByteArray &accentedWord, bool crLf = true)
{
    QByteArray page;
    page.reserve(kTargetSize + 4096);
    page += "<HTML>\r\n<HEAD>\r\n<TITLE>Benchmark</TITLE>\r\n</HEAD>\r\n<BODY>\r\n";
    for (int i = 0; page.size() < kTargetSize; ++i) {
        page += "<P>Paragraph ";
        page += QByteArray::number(i);
        page += " with <B>bold</B>, <I>italic</I> text, a <A HREF=\"page";
        page += QByteArray::number(i % 97);
        page += ".html\">link</A> and ";
        page += accentedWord;
        page += " &amp; more.</P>\r\n";
    }
    page += "</BODY>\r\n</HTML>\r\n";
    if (!crLf)
        page.replace("\r\n", "\n");
    return page;
}

long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLong();
    return -1;
}

void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

bool measure(const char *label, const QByteArray &page)
{
    QTemporaryDir dir;
    SettingsPaths::setSettingsDirOverride(dir.path());
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("state"))));
    const QString source = dir.filePath(QStringLiteral("big.html"));
    const QString plainCopy = dir.filePath(QStringLiteral("plain.html"));
    const QString saved = dir.filePath(QStringLiteral("saved.html"));
    {
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size())
            return false;
    }

    const double plainRead = bestMs(5, [&] {
        QFile file(source);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        if (bytes.size() != page.size())
            std::abort();
    });
    const double plainWrite = bestMs(5, [&] {
        QFile file(plainCopy);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(page);
    });

    // A save flushes the file to disk before it replaces the old one; plain
    // I/O with the same flush shows what that durability costs.
    const double plainDurableWrite = bestMs(5, [&] {
        QFile file(plainCopy);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(page);
        file.flush();
        ::fdatasync(file.handle());
    });

    ScriptedPrompts prompts;
    MainWindow window({}, &prompts);
    RINGFILE *doc = window.ring().current();

    auto loadOnce = [&] {
        if (loadDocument(window.ring(), doc, source, &window, Errors::Quiet) != FileDone)
            std::abort();
    };
    const long rssBefore = statusKb("VmRSS:");
    resetPeakMemory();
    loadOnce();
    const long peak = statusKb("VmHWM:");
    // Each timed load goes into a fresh, empty document, as Open does.
    double load = 1e100;
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<RINGFILE> fresh = makeDocument(window.ring(), true);
        QElapsedTimer timer;
        timer.start();
        if (loadDocument(window.ring(), fresh.get(), source, &window, Errors::Quiet) != FileDone)
            std::abort();
        load = std::min(load, timer.nsecsElapsed() / 1e6);
    }
    // A save of a UTF-8 page with LF line ends writes the buffer as it is;
    // any other converts it into a copy.
    const long rssBeforeSave = statusKb("VmRSS:");
    resetPeakMemory();
    if (saveText(window.app(), doc, saved, &window, Overwrite::Silently, Errors::Quiet) != FileDone)
        std::abort();
    const long savePeak = statusKb("VmHWM:");
    const double save = bestMs(3, [&] {
        if (saveText(window.app(), doc, saved, &window, Overwrite::Silently, Errors::Quiet) != FileDone)
            std::abort();
    });

    // A hard-linked file is written in place, after a whole copy of the old one is on disk.
    const QString twin = dir.filePath(QStringLiteral("twin.html"));
    if (::link(QFile::encodeName(saved).constData(), QFile::encodeName(twin).constData()) != 0)
        std::abort();
    const double inPlaceSave = bestMs(3, [&] {
        if (saveText(window.app(), doc, saved, &window, Overwrite::Silently, Errors::Quiet) != FileDone)
            std::abort();
    });
    struct stat savedStatus {};
    ::stat(QFile::encodeName(saved).constData(), &savedStatus);
    const double backupAlone = bestMs(3, [&] {
        InPlaceBackup backup;
        if (!backup.make(QFile::encodeName(saved), savedStatus))
            std::abort();
        backup.discard();
    });

    // Where a load's time goes: the file's bytes into text, and the text into the buffer.
    QByteArray raw;
    const double decode = bestMs(3, [&] {
        QFile file(source);
        file.open(QIODevice::ReadOnly);
        raw = decodeFileText(file.readAll()).text;
    });
    EditControl scratch;
    const double fill = bestMs(3, [&] { scratch.setText(raw); });

    QFile check(saved);
    check.open(QIODevice::ReadOnly);
    const bool identical = check.readAll() == page;

    const double fileMb = page.size() / (1024.0 * 1024.0);
    std::printf("== %s: %.1f MB, %s line ends\n", label, fileMb, page.contains("\r\n") ? "CR LF" : "LF");
    std::printf("plain read   %8.1f ms\n", plainRead);
    std::printf("load         %8.1f ms   ratio %.2f (aim <= 5)\n", load, load / plainRead);
    std::printf("  of which reading and decoding %.1f ms, the edit control taking the text %.1f ms\n", decode,
                fill);
    std::printf("plain write  %8.1f ms\n", plainWrite);
    std::printf("save         %8.1f ms   ratio %.2f (aim <= 5)\n", save, save / plainWrite);
    std::printf("plain write flushed to disk %.1f ms: save ratio to it %.2f\n", plainDurableWrite,
                save / plainDurableWrite);
    std::printf("save in place (hard-linked) %.1f ms: ratio %.2f to the ordinary save; "
                "the copy of the old file alone %.1f ms\n",
                inPlaceSave, inPlaceSave / save, backupAlone);
    if (peak > 0 && rssBefore > 0)
        std::printf("peak memory during load: %.1f MB above the start, %.2f x the file size (aim <= 4)\n",
                    (peak - rssBefore) / 1024.0, (peak - rssBefore) / 1024.0 / fileMb);
    if (savePeak > 0 && rssBeforeSave > 0)
        std::printf("peak memory during save: %.1f MB above the start, %.2f x the file size\n",
                    (savePeak - rssBeforeSave) / 1024.0, (savePeak - rssBeforeSave) / 1024.0 / fileMb);
    std::printf("saved file identical to the loaded one: %s\n", identical ? "yes" : "NO");
    return identical;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool ascii = measure("ASCII page (accents as entities)", generatedPage("caf&eacute;"));
    const bool utf8 = measure("UTF-8 page (accented letters)", generatedPage("caf\xC3\xA9"));
    const bool lf = measure("UTF-8 page (accented letters)", generatedPage("caf\xC3\xA9", false));
    return ascii && utf8 && lf ? 0 : 1;
}
