// A text held in rows must behave as the same text held whole. Seeded random
// runs drive two controls side by side: the edit control, which cuts long
// lines into rows, and a plain QScintilla that holds every line whole and
// does what Scintilla does. Keys go in as key events, pastes through the
// clipboard, macro-level edits and Change All through the edit control's
// operations. After every step the text, the selection, the lines and the
// export form must agree, and the rows must stand where rows may. A failing
// seed is replayed with fewer and fewer steps, and the shortest list of steps
// that still fails is printed.
#include "editor/editcontrol.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QRandomGenerator>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The order matters: Step::describe() uses the value as an index into its table of names, so a
// kind added or moved here must be added or moved there too.
enum class Kind {
    Key,         // a key with modifiers
    Type,        // text typed (a key event with that text)
    Select,      // anchor and caret set
    DoubleClick, // on a character
    Paste,       // the clipboard set, then Ctrl+V
    Cut,         // Ctrl+X
    Insert,      // insertUtf8 at the selection
    Delete,      // deleteRange
    Replace,     // replaceRange
    ChangeAll,   // every occurrence of a word replaced, as one undo step
    Undo,        // Ctrl+Z
    Redo,        // Ctrl+Y
};

struct Step {
    Kind kind = Kind::Key;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    qint64 a = 0; // positions, taken modulo the text's length
    qint64 b = 0;

    [[nodiscard]] QString describe() const
    {
        static const char *const kNames[] = {"key",    "type",   "select",  "double click", "paste", "cut",
                                             "insert", "delete", "replace", "change all",   "undo",  "redo"};
        QString line = QLatin1String(kNames[int(kind)]);
        if (kind == Kind::Key)
            line += QLatin1Char(' ') + QKeySequence(int(modifiers) | key).toString();
        if (!text.isEmpty())
            line += QStringLiteral(" \"%1\"").arg(text.left(40));
        if (kind == Kind::Select || kind == Kind::Delete || kind == Kind::Replace ||
            kind == Kind::DoubleClick)
            line += QStringLiteral(" %1 %2").arg(a).arg(b);
        return line;
    }
};

// A long line of tags, words, accented and four-byte letters and runs without
// a blank that rows must be cut inside; a short line; another long one.
QByteArray document(QRandomGenerator &random)
{
    // Markup, blanks and letters of one, two and four bytes, none with a line feed, so what is
    // built from them stays one line. The accented word with its blank is also what
    // Pair::changeAll() looks for.
    static const char *const kPieces[] = {
        "<p class=\"x\">",    "</p>", "caf\xC3\xA9 ", "\xF0\x9F\x98\x80", "word ", "  ", "<b>", "</b>",
        "na\xC3\xAFve-text ", "\t",   "&amp;",        "d\xC3\xB6g, "};
    // Builds one line of at least the given bytes. The size is tested before a piece is added, so
    // a run of up to 399 equal letters can carry the line as much as 398 bytes past it.
    auto line = [&random](qsizetype bytes) {
        QByteArray text;
        while (text.size() < bytes) {
            if (random.bounded(40) == 0)
                text += QByteArray(random.bounded(100, 400), char('a' + random.bounded(26)));
            else
                text += kPieces[random.bounded(int(std::size(kPieces)))];
        }
        return text;
    };
    // Two line feeds make three lines, and the last one ends with the text. Edits at the very end
    // therefore fall on a long line, not on an empty one.
    return line(random.bounded(5000, 12000)) + '\n' + line(60) + '\n' + line(random.bounded(4200, 6000));
}

// The upper bound of bounded() is exclusive, hence the + 1: from 1 to maxLength draws, so the text
// is not empty. It can be longer than maxLength, as a four-byte letter takes two QChars and a line
// feed may become CR LF.
QString randomText(QRandomGenerator &random, int maxLength)
{
    // Each of these is a single QChar, so picking by index is sound. The four-byte letter is added
    // separately below, because an index could take half of its surrogate pair.
    static const QString kCharacters = QString::fromUtf8("abcXYZ <>/\"=-_ \xC3\xA9\xC3\xB6\xE2\x82\xAC\n");
    QString text;
    const int length = random.bounded(1, maxLength + 1);
    for (int i = 0; i < length; ++i) {
        if (random.bounded(30) == 0)
            text += QString::fromUtf8("\xF0\x9F\x98\x80");
        else
            text += kCharacters[random.bounded(int(kCharacters.size()))];
    }
    // One text in four has CR LF line ends, which both controls have to turn into plain line
    // feeds.
    if (random.bounded(4) == 0)
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

// Draws a step without looking at either control, so the whole list follows from the seed and can
// be made before anything runs.
Step randomStep(QRandomGenerator &random)
{
    static const std::pair<int, Qt::KeyboardModifiers> kKeys[] = {
        {Qt::Key_Left, Qt::NoModifier},
        {Qt::Key_Right, Qt::NoModifier},
        {Qt::Key_Left, Qt::ShiftModifier},
        {Qt::Key_Right, Qt::ShiftModifier},
        {Qt::Key_Left, Qt::ControlModifier},
        {Qt::Key_Right, Qt::ControlModifier},
        {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Backspace, Qt::NoModifier},
        {Qt::Key_Delete, Qt::NoModifier},
        {Qt::Key_Backspace, Qt::ControlModifier},
        {Qt::Key_Delete, Qt::ControlModifier},
        {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Tab, Qt::NoModifier},
        {Qt::Key_Backtab, Qt::ShiftModifier},
    };
    Step step;
    const int roll = random.bounded(100);
    // The limits add up, so each branch's share is the gap to the limit before it: keys 45 in 100,
    // typing 10, selecting 12, pasting 8. A roll of 68 fails the test for 67, passes the one for
    // 75 and becomes a paste. The first branch sets no kind because Key is the default.
    if (roll < 45) {
        const auto &[key, modifiers] = kKeys[random.bounded(int(std::size(kKeys)))];
        step.key = key;
        step.modifiers = modifiers;
    } else if (roll < 55) {
        step.kind = Kind::Type;
        static const QString kTyped[] = {QStringLiteral("a"),
                                         QStringLiteral(" "),
                                         QStringLiteral("<"),
                                         QString::fromUtf8("\xC3\xA9"),
                                         QString::fromUtf8("\xE2\x82\xAC"),
                                         QString::fromUtf8("\xF0\x9F\x98\x80")};
        step.text = kTyped[random.bounded(int(std::size(kTyped)))];
    } else if (roll < 67) {
        step.kind = Kind::Select;
    } else if (roll < 75) {
        step.kind = Kind::Paste;
        // One paste in five starts with 5000 letters without a blank, so a long run can arrive in
        // any line, also in the short one.
        step.text = random.bounded(5) == 0 ? QString(5000, QLatin1Char('q')) + randomText(random, 20)
                                           : randomText(random, 30);
        // Lone CRs as line ends. Where the text already had CR LF, this leaves two CRs, which are
        // two line breaks.
        if (random.bounded(5) == 0)
            step.text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    } else if (roll < 78) {
        step.kind = Kind::Cut;
    } else if (roll < 82) {
        step.kind = Kind::Insert;
        step.text = randomText(random, 20);
    } else if (roll < 85) {
        step.kind = Kind::Delete;
    } else if (roll < 88) {
        step.kind = Kind::Replace;
        step.text = randomText(random, 10);
    } else if (roll < 90) {
        step.kind = Kind::ChangeAll;
        step.text = randomText(random, 6).remove(QLatin1Char('\r'));
    } else if (roll < 96) {
        step.kind = Kind::Undo;
    } else {
        step.kind = Kind::Redo;
    }
    step.a = random.bounded(1 << 30);
    // From 300 below a to 299 above it, so b is negative when a is small. Selections mostly stay
    // short this way, and the distance serves as the length for Delete and Replace.
    step.b = step.a + random.bounded(-300, 300);
    return step;
}

// The two controls, a step at a time.
class Pair {
public:
    // Brings both controls to the same start: same text, no wrap, LF line ends, same size. From
    // here on a difference can come only from the steps.
    explicit Pair(const QByteArray &text)
    {
        m_rows.setWordWrap(false);
        m_rows.setText(text);
        // With UTF-8 the plain control's positions are byte offsets, which wholeByte() and
        // wholeChar() rely on.
        m_whole.setUtf8(true);
        m_whole.setEolMode(QsciScintilla::EolUnix);
        m_whole.setLexer(&m_lexer);
        m_whole.setWrapMode(QsciScintilla::WrapNone);
        m_whole.setText(QString::fromUtf8(text));
        m_whole.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
        // The changes as the edit control tells them, applied to a copy of the text.
        m_told = m_rows.text();
        // Connected after the copy is taken, so that m_told starts as the loaded text and gets the
        // later changes on top. Offsets and lengths are applied as bytes.
        QObject::connect(&m_rows, &EditControl::textEdited, &m_rows,
                         [this](qint64 at, qint64 removed, const QByteArray &inserted) {
                             m_told.replace(at, removed, inserted);
                         });
        // Both are shown, as key and mouse events and the points asked for in doubleClick() need a
        // widget that is laid out.
        for (QWidget *widget : {static_cast<QWidget *>(&m_rows), static_cast<QWidget *>(&m_whole)}) {
            widget->resize(700, 400);
            widget->show();
        }
    }

    // Positions are worked out from the rows' length and used for both controls. This holds
    // because firstFailure() stops at the first difference, so the texts are equal whenever a step
    // begins.
    void run(const Step &step)
    {
        switch (step.kind) {
        case Kind::Key:
            both([&](QWidget *w) { QTest::keyClick(w, Qt::Key(step.key), step.modifiers); });
            break;
        case Kind::Type:
            // One character a key, as a keyboard gives them.
            both([&](QWidget *w) {
                // The event carries the text in one piece, so the two UTF-16 units of a four-byte
                // letter arrive together.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, step.text);
                QCoreApplication::sendEvent(w, &press);
            });
            break;
        case Kind::Select: {
            // One more than the length, as the place after the last character is valid too; it
            // also keeps the modulo from dividing by zero in an empty text.
            const int length = m_rows.textLength() + 1;
            // In C++ the remainder of a negative number is negative, so the length is added and
            // the modulo taken again: with length 101, a b of -5 gives -5, then 96. For a, which
            // is not negative, one modulo is enough.
            select(int(step.a % length), int(((step.b % length) + length) % length));
            break;
        }
        case Kind::DoubleClick:
            // No + 1 here, since a character has to stand at the place clicked; the 1 only avoids
            // a division by zero in an empty text.
            doubleClick(int(step.a % std::max(1, m_rows.textLength())));
            break;
        case Kind::Paste:
            QApplication::clipboard()->setText(step.text);
            both([](QWidget *w) { QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier); });
            break;
        case Kind::Cut:
            both([](QWidget *w) { QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier); });
            break;
        case Kind::Insert:
            m_rows.insertUtf8(step.text.toUtf8());
            // The plain control has no such operation, so its own selection is replaced as a byte
            // range and the caret put behind the new text.
            wholeReplace(wholeSelectionStart(), wholeSelectionEnd(), step.text.toUtf8(), true);
            break;
        case Kind::Delete:
        case Kind::Replace: {
            const int length = m_rows.textLength() + 1;
            const int start = int(step.a % length);
            // At most 199 characters, and no more than are left after start. In a text of 1000
            // characters with start 950, a distance of 270 gives 70, cut down to 50.
            const int count = int(std::min<qint64>(qAbs(step.b - step.a) % 200, length - 1 - start));
            const QByteArray text = step.kind == Kind::Replace ? step.text.toUtf8() : QByteArray();
            m_rows.replaceRange(start, count, text);
            wholeReplace(wholeByte(start), wholeByte(start + count), text, false);
            break;
        }
        case Kind::ChangeAll:
            changeAll(step.text.toUtf8());
            break;
        case Kind::Undo:
        case Kind::Redo:
            // How Scintilla groups its changes for undo may differ from how
            // the rows' changes are grouped: the rows must come back to a
            // text they had, and the plain control follows them.
            QTest::keyClick(m_rows.editorWidget(), step.kind == Kind::Undo ? Qt::Key_Z : Qt::Key_Y,
                            Qt::ControlModifier);
            // After these two kinds the text and the selection agree by construction. What
            // difference() can still find is a fault in the rows, the changes told, the line
            // numbers or the export form.
            m_whole.setText(QString::fromUtf8(m_rows.text()));
            select(m_rows.selection(EditControl::AnchorSel), m_rows.selection(EditControl::CursorSel));
            break;
        }
    }

    // What differs between the two, or an empty text.
    QString difference() const
    {
        const QByteArray text = m_rows.text();
        const QByteArray whole = wholeText();
        if (text != whole) {
            qsizetype at = 0;
            while (at < text.size() && at < whole.size() && text[at] == whole[at])
                ++at;
            return QStringLiteral("the texts differ from byte %1: rows \"%2\", whole \"%3\"")
                .arg(at)
                .arg(QString::fromUtf8(text.mid(std::max<qsizetype>(0, at - 20), 40)),
                     QString::fromUtf8(whole.mid(std::max<qsizetype>(0, at - 20), 40)));
        }
        QString rows = m_rows.rowProblem();
        if (!rows.isEmpty())
            return rows;
        m_rows.flushEdits();
        if (m_told != text)
            return QStringLiteral("the changes told make another text");
        const int anchor = wholeChar(m_whole.SendScintilla(QsciScintillaBase::SCI_GETANCHOR));
        const int caret = wholeChar(m_whole.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
        if (m_rows.selection(EditControl::AnchorSel) != anchor ||
            m_rows.selection(EditControl::CursorSel) != caret)
            return QStringLiteral("selection %1-%2, whole %3-%4")
                .arg(m_rows.selection(EditControl::AnchorSel))
                .arg(m_rows.selection(EditControl::CursorSel))
                .arg(anchor)
                .arg(caret);
        const QString string = QString::fromUtf8(text);
        QList<int> starts{0};
        int characters = 0;
        for (const QChar c : string) {
            if (!c.isLowSurrogate())
                ++characters;
            if (c == QLatin1Char('\n'))
                starts << characters;
        }
        if (m_rows.lineCount() != starts.size())
            return QStringLiteral("%1 lines, whole %2").arg(m_rows.lineCount()).arg(starts.size());
        for (int line = 0; line < starts.size(); ++line) {
            if (m_rows.charFromLine(line) != starts[line] || m_rows.lineFromChar(starts[line]) != line)
                return QStringLiteral("line %1 starts at %2, whole %3")
                    .arg(line)
                    .arg(m_rows.charFromLine(line))
                    .arg(starts[line]);
        }
        if (m_rows.textLength() != characters)
            return QStringLiteral("%1 characters, whole %2").arg(m_rows.textLength()).arg(characters);
        QByteArray exported;
        for (int at = 0; at < m_rows.textLength();)
            exported += m_rows.exportText(&at, 7001);
        if (exported != QByteArray(text).replace("\n", "\r\n"))
            return QStringLiteral("the export form differs");
        return QString();
    }

private:
    void both(const std::function<void(QWidget *)> &action)
    {
        action(m_rows.editorWidget());
        action(&m_whole);
    }

    QByteArray wholeText() const
    {
        const long size = m_whole.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        // The pointer is good only until the control is next changed or called, so the bytes are
        // copied at once, with their length given.
        const auto *data = static_cast<const char *>(
            m_whole.SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
        return QByteArray(data, size);
    }
    // From a character position to the plain control's byte offset. In a text of a two-byte
    // letter, a three-byte one and an exclamation mark, character 2 is byte 5. The answer holds
    // only until the next edit.
    long wholeByte(int character) const
    {
        return m_whole.SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVE, 0UL,
                                     static_cast<long>(character));
    }
    // The reverse of wholeByte(): counts the characters before a byte offset, so byte 5 in the
    // same example gives 2.
    int wholeChar(long byte) const
    {
        return int(m_whole.SendScintilla(QsciScintillaBase::SCI_COUNTCHARACTERS, 0UL, byte));
    }
    long wholeSelectionStart() const
    {
        return m_whole.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    }
    long wholeSelectionEnd() const { return m_whole.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND); }

    void select(int anchor, int caret)
    {
        m_rows.setSelection(anchor, caret);
        m_whole.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(wholeByte(anchor)),
                              wholeByte(caret));
    }

    // As the edit control's operations do: CR LF and lone CRs become line breaks.
    void wholeReplace(long from, long to, QByteArray text, bool caretAfter)
    {
        // CR LF has to go first; otherwise its CR would turn into a line feed of its own and one
        // break would become two.
        text.replace("\r\n", "\n").replace('\r', '\n');
        // Replacing the target instead of the selection leaves the caret to move as Scintilla
        // moves it for an edit elsewhere in the text. Both ends are byte offsets taken before the
        // change.
        m_whole.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
        m_whole.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<uintptr_t>(text.size()),
                              text.constData());
        // The size is the one after the line ends were converted, so the caret lands right behind
        // what went in.
        if (caretAfter)
            m_whole.SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                                  static_cast<unsigned long>(from + text.size()));
    }

    void doubleClick(int character)
    {
        // The point of the character in each control: in the rows it may be on another row.
        select(character, character);
        both([](QWidget *w) {
            auto *sci = qobject_cast<QsciScintilla *>(w);
            // Asked of each widget in turn, as the same character need not have the same byte
            // position in a buffer held in rows.
            const long at = sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
            // Without scrolling, a character far along a long line would have a point outside the
            // viewport, and the click would miss it.
            sci->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
            const QPoint point(
                int(sci->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, at)) + 2,
                int(sci->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, at)) + 4);
            QTest::mouseDClick(sci->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        });
        QCoreApplication::processEvents();
    }

    void changeAll(const QByteArray &replacement)
    {
        const QByteArray text = m_rows.text();
        static const QByteArray kWord = "caf\xC3\xA9";
        QList<int> at;
        // Searching on from behind each match keeps the matches from overlapping. Byte offsets
        // become character positions here, before any replacement shifts them.
        for (qsizetype from = text.indexOf(kWord); from >= 0; from = text.indexOf(kWord, from + kWord.size()))
            at << int(m_rows.charPos(long(from)));
        m_rows.beginUndoGroup();
        m_whole.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
        // From the last match to the first, so the positions still to come stay true. With matches
        // at 0 and 10 and a replacement of 6 characters, starting at 0 would move the second to
        // 12.
        for (qsizetype i = at.size(); i-- > 0;) {
            // The word is five bytes but four characters, and replaceRange() counts characters.
            m_rows.replaceRange(at[i], 4, replacement);
            wholeReplace(wholeByte(at[i]), wholeByte(at[i] + 4), replacement, false);
        }
        m_rows.endUndoGroup();
        m_whole.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    }

    // Mutable because difference() is const but has to flush the pending edits.
    mutable EditControl m_rows;
    QByteArray m_told;
    // Declared before m_whole, which uses it, so that it is destroyed after it.
    QsciLexerHTML m_lexer;
    QsciScintilla m_whole;
};

// The first step at which the two differ, or -1; why, in failure.
int firstFailure(const QByteArray &document, const std::vector<Step> &steps, QString *failure)
{
    // New controls for every run, so a replay starts from the same text with no undo history or
    // selection from the run before.
    Pair pair(document);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        pair.run(steps[i]);
        const QString difference = pair.difference();
        if (!difference.isEmpty()) {
            *failure = difference;
            return int(i);
        }
    }
    return -1;
}

// Fewer steps that still fail: chunks left out, then single steps.
std::vector<Step> shortest(const QByteArray &document, std::vector<Step> steps)
{
    QString why;
    // With 400 steps the chunks are 200, 100, 50, 25, 12, 6, 3 and 1; halving 1 gives 0 and ends
    // the loop. A list of one step starts at 0 and comes back as it is.
    for (std::size_t chunk = steps.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t from = 0; from + chunk <= steps.size();) {
            std::vector<Step> fewer = steps;
            fewer.erase(fewer.begin() + qsizetype(from), fewer.begin() + qsizetype(from + chunk));
            // Any difference counts as a failure, also another than the one first found, so the
            // reason has to be asked for again at the end.
            const int failed = firstFailure(document, fewer, &why);
            if (failed >= 0) {
                // Steps behind the failing one add nothing. The position stays where it is,
                // because the next chunk has moved up into the gap.
                fewer.resize(std::size_t(failed) + 1);
                steps = fewer;
            } else {
                from += chunk;
            }
        }
    }
    return steps;
}

} // namespace

class TestRowsUnseen : public QObject {
    Q_OBJECT

private slots:
    void textInRowsBehavesAsTextWhole_data();
    void textInRowsBehavesAsTextWhole();
};

void TestRowsUnseen::textInRowsBehavesAsTextWhole_data()
{
    QTest::addColumn<quint32>("seed");
    // Zero when the variable is not set, which serves as the first seed. The number of seeds needs
    // the separate test below, as its default is not zero. A first seed of 12 with a count of 1
    // replays seed 12 alone.
    const quint32 first = qEnvironmentVariableIntValue("VELLIX_ROWS_SEED");
    const int seeds = qEnvironmentVariableIsSet("VELLIX_ROWS_SEEDS")
                          ? qEnvironmentVariableIntValue("VELLIX_ROWS_SEEDS")
                          : 8;
    for (int i = 0; i < seeds; ++i)
        QTest::addRow("seed %u", first + quint32(i)) << first + quint32(i);
}

void TestRowsUnseen::textInRowsBehavesAsTextWhole()
{
    QFETCH(quint32, seed);
    const int count = qEnvironmentVariableIsSet("VELLIX_ROWS_STEPS")
                          ? qEnvironmentVariableIntValue("VELLIX_ROWS_STEPS")
                          : 400;
    QRandomGenerator random(seed);
    const QByteArray text = document(random);
    std::vector<Step> steps;
    steps.reserve(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        steps.push_back(randomStep(random));
    QString why;
    const int failed = firstFailure(text, steps, &why);
    if (failed < 0)
        return;
    steps.resize(std::size_t(failed) + 1);
    const std::vector<Step> fewest = shortest(text, steps);
    QString list;
    for (const Step &step : fewest)
        list += QStringLiteral("\n  ") + step.describe();
    firstFailure(text, fewest, &why);
    QFAIL(qPrintable(
        QStringLiteral("seed %1 fails after %2 steps: %3%4").arg(seed).arg(fewest.size()).arg(why, list)));
}

QTEST_MAIN(TestRowsUnseen)
#include "tst_rowsunseen.moc"
