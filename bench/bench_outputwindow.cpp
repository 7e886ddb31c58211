// The output window taking 10 MB of program output in 64 KB pieces during a
// run, against one append of the whole text to a bare QScintilla; and the
// same for 1 MB, to show that the cost per byte does not grow with the text.
#include "procs/outputwindow.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

QByteArray numberedLines(qsizetype bytes)
{
    QByteArray text;
    text.reserve(bytes + 16);
    for (int i = 1; text.size() < bytes; ++i)
        text += "output line " + QByteArray::number(i) + '\n';
    return text;
}

double baseline(const QByteArray &text)
{
    QsciScintilla editor;
    editor.setUtf8(true);
    editor.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    const auto start = Clock::now();
    editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()),
                         text.constData());
    QCoreApplication::processEvents();
    return millisecondsSince(start);
}

double inPieces(const QByteArray &text)
{
    constexpr qsizetype kPiece = 65536;
    OutputWindow window(nullptr);
    window.show();
    const auto start = Clock::now();
    window.setRunActive(true);
    for (qsizetype at = 0; at < text.size(); at += kPiece) {
        window.appendOutput(text.mid(at, kPiece));
        QCoreApplication::processEvents();
    }
    window.setRunActive(false);
    QCoreApplication::processEvents();
    const double elapsed = millisecondsSince(start);
    if (window.textControl()->length() != text.size())
        std::fprintf(stderr, "the window lost output\n");
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray large = numberedLines(10'000'000);
    const QByteArray small = large.left(1'000'000);

    constexpr int kRuns = 3;
    double plainLarge = 1e300, windowLarge = 1e300, plainSmall = 1e300, windowSmall = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        plainLarge = std::min(plainLarge, baseline(large));
        windowLarge = std::min(windowLarge, inPieces(large));
        plainSmall = std::min(plainSmall, baseline(small));
        windowSmall = std::min(windowSmall, inPieces(small));
    }
    std::printf("output: %.1f MB and %.1f MB in 64 KB pieces, best of %d runs\n", large.size() / 1e6,
                small.size() / 1e6, kRuns);
    std::printf("one append to QScintilla, 10 MB:   %8.2f ms\n", plainLarge);
    std::printf("output window in pieces, 10 MB:    %8.2f ms\n", windowLarge);
    std::printf("ratio window / one append, 10 MB:  %.2f\n", windowLarge / plainLarge);
    std::printf("ratio window / one append, 1 MB:   %.2f\n", windowSmall / plainSmall);
    // QScintilla itself takes longer per byte for a larger text; the window
    // should grow no faster than it.
    std::printf("time per byte, 10 MB / 1 MB: one append %.2f, window %.2f\n",
                (plainLarge / large.size()) / (plainSmall / small.size()),
                (windowLarge / large.size()) / (windowSmall / small.size()));
    return 0;
}
