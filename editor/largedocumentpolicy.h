// What a document does when it is large: it is shown without word wrap and
// with only the lines on the screen coloured, and the status line says why.
// The rule is applied whenever the text is replaced and whenever a change
// takes the document across the limit, so a document made large by a paste,
// an inserted file or Change All follows it as one loaded large does.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QsciLexerHTML;
class QsciScintilla;
class ViewportColourer;

class LargeDocumentPolicy : public QObject {
    Q_OBJECT

public:
    // Scintilla wraps about 0.55 s a megabyte on one core, in the background;
    // until it is done, the view of a page turned or jumped to past the part
    // wrapped so far settles as its lines are wrapped (the caret keys do not
    // wait for it: see WrappedCaretKeys). A megabyte is wrapped within about
    // half a second of opening. The line
    // limit catches documents of many short lines, where the cost per line
    // dominates.
    struct Limits {
        qint64 bytes = 1 << 20;
        qint64 lines = 20000;
    };
    static Limits limits();
    // Tests make small documents large with small limits.
    static void setLimits(const Limits &limits);
    static bool isLarge(qint64 bytes, qint64 lines);

    LargeDocumentPolicy(QsciScintilla *sci, QsciLexerHTML *lexer);

    // A new text is about to replace the document's: the next review judges it
    // afresh.
    void forget();
    // Puts the lexer's styles on a new Scintilla document.
    void useLexerStyles();
    // The text is new or has changed much: colouring and wrap follow its size.
    void review();
    // After any change: a review if it took the document across the limit.
    void changed();
    // Before a change to a large document, which is not told of changes made
    // (see kLargeEvents): a review once the event loop has it back.
    void changing();
    [[nodiscard]] bool isLarge() const { return m_large; }

    // How often the notice of a wrap in the background is told again.
    static constexpr int kWrapNoticeMs = 2000;

    // Word wrap as the user asks for it. On a large document the wrap is done
    // in the background, and the status line says when it is done.
    void setWordWrap(bool on);
    [[nodiscard]] bool wordWrap() const;
    // The wrap the user asked for, which a large document does without.
    [[nodiscard]] bool wordWrapWanted() const { return m_wanted; }

signals:
    // The document's wrap may have changed; text, if any, says why. While a
    // wrap runs in the background its notice is told again every
    // kWrapNoticeMs, so that a status line that lets a text go after a while
    // says it for as long as the wrap lasts.
    void notice(const QString &text);

private:
    [[nodiscard]] bool wrapPending() const;
    void watchWrap();

    QsciScintilla *m_sci;
    QsciLexerHTML *m_lexer;
    ViewportColourer *m_colourer;
    QTimer m_wrapWatch;
    QElapsedTimer m_wrapNoticeTold;
    bool m_large = false;
    bool m_wanted = true;
    bool m_fresh = false;
    bool m_reviewDue = false;
};
