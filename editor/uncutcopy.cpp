/*
 * Answers word questions and runs line commands on a piece of the text, copied without its soft
 * breaks into a separate Scintilla, so that a soft break cannot end a word or a line there. load()
 * refills that copy and gives it the control's character classes and editing settings. ask() tries
 * again with a larger piece while the answer may lie outside it; runOnLines() copies whole lines
 * and narrows the outcome to one replaced range. Results are text byte offsets, and an edit is
 * handed back, not made here.
 */
#include "editor/uncutcopy.h"

#include "common/utf8.h"
#include "editor/softbreaktext.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace {

// Enough for almost every word; a run of one kind longer than the window
// takes a larger one. Scintilla lays out the caret's line in the copy too.
constexpr qint64 kFirstReach = 1024;

// The character classes Scintilla keeps per document, read from the control.
QByteArray classCharacters(QsciScintilla *control, int message)
{
    const long size = control->SendScintilla(message, 0UL, static_cast<char *>(nullptr));
    QByteArray characters(size, '\0');
    control->SendScintilla(message, 0UL, characters.data());
    return characters;
}

TextByte byteOfChar(const SoftBreakText &text, TextChar position)
{
    return text.byteOf(text.bufferOf(position));
}

TextChar charOfByte(const SoftBreakText &text, TextByte at)
{
    return text.charOf(text.bufferOf(at));
}

} // namespace

UncutCopy::UncutCopy(QsciScintilla *control) : m_control(control)
{
}

UncutCopy::~UncutCopy() = default;

QsciScintillaBase *UncutCopy::load(const QByteArray &window)
{
    if (!m_scratch) {
        m_scratch = std::make_unique<QsciScintillaBase>();
        m_scratch->SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, QsciScintillaBase::SC_CP_UTF8);
        m_scratch->SendScintilla(QsciScintillaBase::SCI_SETEOLMODE, QsciScintillaBase::SC_EOL_LF);
        m_scratch->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    }
    QsciScintillaBase *scratch = m_scratch.get();
    // The control's classes change with its lexer.
    const QByteArray words = classCharacters(m_control, QsciScintillaBase::SCI_GETWORDCHARS);
    const QByteArray blanks = classCharacters(m_control, QsciScintillaBase::SCI_GETWHITESPACECHARS);
    const QByteArray punctuation = classCharacters(m_control, QsciScintillaBase::SCI_GETPUNCTUATIONCHARS);
    scratch->SendScintilla(QsciScintillaBase::SCI_SETCHARSDEFAULT);
    // Word characters come before the other two: SCI_SETWORDCHARS first puts the classes back to
    // their defaults and would undo them.
    scratch->SendScintilla(QsciScintillaBase::SCI_SETWORDCHARS, 0UL, words.constData());
    scratch->SendScintilla(QsciScintillaBase::SCI_SETWHITESPACECHARS, 0UL, blanks.constData());
    scratch->SendScintilla(QsciScintillaBase::SCI_SETPUNCTUATIONCHARS, 0UL, punctuation.constData());
    for (const auto &[get, set] :
         {std::pair{QsciScintillaBase::SCI_GETTABWIDTH, QsciScintillaBase::SCI_SETTABWIDTH},
          {QsciScintillaBase::SCI_GETUSETABS, QsciScintillaBase::SCI_SETUSETABS},
          {QsciScintillaBase::SCI_GETINDENT, QsciScintillaBase::SCI_SETINDENT},
          {QsciScintillaBase::SCI_GETTABINDENTS, QsciScintillaBase::SCI_SETTABINDENTS},
          {QsciScintillaBase::SCI_GETBACKSPACEUNINDENTS, QsciScintillaBase::SCI_SETBACKSPACEUNINDENTS},
          {QsciScintillaBase::SCI_GETOVERTYPE, QsciScintillaBase::SCI_SETOVERTYPE}})
        scratch->SendScintilla(set, static_cast<unsigned long>(m_control->SendScintilla(get)));
    scratch->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    scratch->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(window.size()),
                           window.constData());
    return scratch;
}

TextByte UncutCopy::nextWordStart(const SoftBreakText &text, TextByte at, int direction)
{
    return ask(text, at, direction, Question::NextWordStart);
}

TextByte UncutCopy::extendWord(const SoftBreakText &text, TextByte at, int direction)
{
    return ask(text, at, direction, Question::ExtendWord);
}

TextByte UncutCopy::ask(const SoftBreakText &text, TextByte at, int direction, Question question)
{
    const qint64 length = text.byteLength().value();
    // The reach goes 1024, 4096, 16384 and so on until the answer lies inside the window. It ends
    // at the latest when the window spans the whole text, as then neither edge counts.
    for (qint64 reach = kFirstReach;; reach *= 4) {
        // Whole characters only: a window edge inside one moves to its start.
        TextByte start =
            byteOfChar(text, charOfByte(text, TextByte(std::max<qint64>(0, at.value() - reach))));
        TextByte end = byteOfChar(text, charOfByte(text, TextByte(std::min(length, at.value() + reach))));
        const QByteArray window = text.bytes(text.bufferOf(start), text.bufferOf(end));
        QsciScintillaBase *scratch = load(window);
        // In an ASCII text of 20000 bytes, at 5000 gives a window from 3976 to 6024 and position
        // 1024. An answer of 1030 is text byte 5006, while 2048 is the window's end and leads to
        // another round.
        const auto position = static_cast<unsigned long>(at - start);
        qint64 found = 0;
        if (question == Question::ExtendWord) {
            const int message = direction < 0 ? QsciScintillaBase::SCI_WORDSTARTPOSITION
                                              : QsciScintillaBase::SCI_WORDENDPOSITION;
            // The 0 lets the run be of the class of the first character in that direction, so
            // blanks and punctuation are extended over too.
            found = scratch->SendScintilla(message, position, 0L);
        } else {
            scratch->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, position);
            scratch->SendScintilla(direction < 0 ? QsciScintillaBase::SCI_WORDLEFT
                                                 : QsciScintillaBase::SCI_WORDRIGHT);
            found = scratch->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
        }
        // An answer at an edge of the window may be no answer: the run goes on beyond it.
        const bool atEdge =
            (found <= 0 && start.value() > 0) || (found >= end - start && end.value() < length);
        if (!atEdge)
            return start + found;
    }
}

UncutCopy::Edit UncutCopy::runOnLines(const SoftBreakText &text, TextByte anchor, TextByte caret, int message)
{
    // The smaller and the larger offset pick the lines only; SCI_SETSEL below gets anchor and
    // caret as they are, so a selection made backwards stays so.
    const qint64 firstLine = text.lineOf(charOfByte(text, std::min(anchor, caret)));
    const qint64 lastLine = text.lineOf(charOfByte(text, std::max(anchor, caret)));
    const TextByte start = byteOfChar(text, text.lineStart(firstLine));
    const TextByte end =
        lastLine + 1 < text.lineCount() ? byteOfChar(text, text.lineStart(lastLine + 1)) : text.byteLength();
    const QByteArray before = text.bytes(text.bufferOf(start), text.bufferOf(end));
    QsciScintillaBase *scratch = load(before);
    scratch->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(anchor - start),
                           static_cast<long>(caret - start));
    scratch->SendScintilla(message);
    const long size = scratch->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const auto *data = static_cast<const char *>(
        scratch->SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    // Copied, since the pointer leads into the scratch buffer, which the next load() overwrites.
    const QByteArray after = data ? QByteArray(data, size) : QByteArray();

    Edit edit;
    edit.anchor = start + scratch->SendScintilla(QsciScintillaBase::SCI_GETANCHOR);
    edit.caret = start + scratch->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    // The command may have moved only the selection: anchor and caret are set, and no range is
    // filled in.
    if (after == before)
        return edit;
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // The suffix may take only what the prefix left, or the two would overlap: from aa to aaa the
    // prefix is 2, the suffix 0, and one a goes in after the second.
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    // Whole characters: a difference in a character's last bytes starts at its first.
    while (prefix > 0 && Utf8::isContinuationByte(before[prefix]))
        --prefix;
    // Two characters can share their last byte: when C3 A9 becomes C4 A9, the suffix of 1 starts
    // at a continuation byte and shrinks to 0, so the whole character is replaced.
    while (suffix > 0 && Utf8::isContinuationByte(before[before.size() - suffix]))
        --suffix;
    edit.changed = true;
    // Both are offsets in the text before the command. If ab and its LF gain four spaces in front,
    // the prefix is 0 and the suffix 3: from and to are both start, and the replacement is the
    // four spaces.
    edit.from = start + prefix;
    edit.to = start + (before.size() - suffix);
    edit.replacement = after.mid(prefix, after.size() - suffix - prefix);
    return edit;
}
