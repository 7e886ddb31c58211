// Typing into a long line shown with word wrap. Scintilla lays out and wraps
// the whole line a key goes into, so the editor holds a long line in rows; the
// longer the rows, the fewer places where a row ends inside a wrapped
// paragraph, and the dearer each key. This measures a key (with its paint) in
// a line of each length in a plain QScintilla with wrap on, against the same
// keys in a page of ordinary 80-byte lines, and a key in the editor's own
// rows of a one-line page.
#include "editor/editcontrol.h"
#include "editor/softbreakplanner.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kKeys = 60;

QByteArray words(qsizetype bytes, bool lineBreaks)
{
    QByteArray text;
    for (int i = 0; text.size() < bytes; ++i) {
        text +=
            "<a href=\"p" + QByteArray::number(i % 97) + ".html\">word " + QByteArray::number(i) + "</a> ";
        if (lineBreaks && i % 2 == 1)
            text += '\n';
    }
    return text;
}

// Median milliseconds a key takes in the middle of the text, painted.
double perKey(QWidget *widget, QWidget *target, const std::function<void()> &placeCaret)
{
    widget->resize(900, 700);
    widget->show();
    QCoreApplication::processEvents();
    placeCaret();
    std::vector<double> times;
    for (int i = 0; i < kKeys; ++i) {
        QElapsedTimer timer;
        timer.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(target, &press);
        widget->repaint();
        QCoreApplication::processEvents();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double plainScintilla(const QByteArray &text)
{
    QsciScintilla sci;
    sci.setUtf8(true);
    sci.setWrapMode(QsciScintilla::WrapWord);
    sci.setText(QString::fromUtf8(text));
    return perKey(&sci, &sci, [&sci, &text] {
        sci.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(text.size() / 2));
    });
}

double editControl(const QByteArray &text)
{
    EditControl edit;
    edit.setText(text);
    return perKey(&edit, edit.editorWidget(),
                  [&edit, &text] { edit.setSelection(int(text.size() / 2), int(text.size() / 2)); });
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double lines = plainScintilla(words(200000, true));
    std::printf("a key in a page of 80-byte lines, wrapped: %.2f ms\n", lines);
    for (const qsizetype row : {qsizetype(4096), qsizetype(16384), qsizetype(65536), qsizetype(262144)}) {
        const double line = plainScintilla(words(row, false));
        std::printf("a key in a wrapped line of %3lld KB: %6.2f ms, %5.1f x the page of lines\n",
                    static_cast<long long>(row / 1024), line, line / lines);
    }
    const double rows = editControl(words(2000000, false));
    std::printf("a key in a 2 MB line held in wrapped rows of %lld KB: %.2f ms, %.1f x the page of lines\n",
                static_cast<long long>(kWrappedPieceBytes / 1024), rows, rows / lines);
    return 0;
}
