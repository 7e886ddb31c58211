// The caret keys of a large wrapped document, done without Scintilla's key
// handling, against Scintilla's own on the same text: two controls of one size
// and font, one judged large (small limits) with Word Wrap turned on by hand,
// one small; each key goes to both as a key event, and after each the two
// selections must agree and the large one's caret be in view.
#include "editor/editcontrol.h"
#include "editor/largedocumentpolicy.h"

#include <Qsci/qsciscintilla.h>

#include <QtTest>

#include <memory>

namespace {

// A plain aggregate, so that a row can write a key as {Qt::Key_Down, none}. The key is an int and
// is cast back to Qt::Key when it is sent.
struct Key {
    int key;
    Qt::KeyboardModifiers modifiers;
};
using Keys = QList<Key>;

// Twelve paragraphs of 40 to 117 words, each a line far wider than the control. Paragraphs 1, 4, 7
// and 10 are indented by four blanks; 2, 6 and 10 end in a four-byte character and an empty line;
// 3 and 8 are followed by a short line with a tab. The words with w % 9 == 4 carry a two-byte
// character, so bytes and characters count differently.
QByteArray paragraphs()
{
    QByteArray text;
    for (int i = 0; i < 12; ++i) {
        text += i % 3 == 1 ? "    <p class=\"x\">" : "<p>";
        for (int w = 0; w < 40 + i * 7; ++w)
            text +=
                (w % 9 == 4 ? QByteArray("caf\xc3\xa9 ") : QByteArray("word")) + QByteArray::number(w) + ' ';
        text += i % 4 == 2 ? "\xf0\x9d\x84\x9e</p>\n\n" : "</p>\n";
        if (i % 5 == 3)
            text += "\tshort\n";
    }
    return text;
}

// The limits are shared by all controls, so the small ones hold only until the text is set and are
// then put back. A control made later with large false is judged by the usual limits, and the two
// can be made in either order.
std::unique_ptr<EditControl> shown(const QByteArray &text, bool large)
{
    const LargeDocumentPolicy::Limits saved = LargeDocumentPolicy::limits();
    if (large)
        LargeDocumentPolicy::setLimits({64, 10});
    auto edit = std::make_unique<EditControl>();
    // Whole pixels for every character: the two controls style the lines they
    // have not shown yet at different times, and a proportional font would
    // place the same column a pixel apart between them.
    edit->setEditorFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
    // Rows and pages depend on the width and height, so both controls must get this same size for
    // their carets to be comparable.
    edit->resize(420, 300);
    edit->setText(text);
    LargeDocumentPolicy::setLimits(saved);
    edit->setWordWrap(true); // by hand, as the user turns it on for a large document
    edit->show();
    return edit;
}

QsciScintilla *sci(EditControl &edit)
{
    return static_cast<QsciScintilla *>(edit.editorWidget());
}

// The position goes in the second argument of the message, the first is unused. The y returned is
// that of the top of the caret's row, counted from the top of the view: negative above it. A last
// row that is only partly visible therefore still counts as in view.
bool caretInView(EditControl &edit)
{
    QsciScintilla *s = sci(edit);
    const long caret = s->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long y = s->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, caret);
    return y >= 0 && y < s->viewport()->height();
}

// Names the keys from the first to upTo inclusive for a failure message: Ctrl+End followed by Up,
// with upTo 1, gives "Ctrl+End Up".
QString describe(const Keys &keys, int upTo)
{
    QStringList names;
    for (int i = 0; i <= upTo; ++i)
        names << QKeySequence(keys[i].key | keys[i].modifiers.toInt()).toString();
    return names.join(QLatin1Char(' '));
}

} // namespace

// Lets a test column hold a list of keys. The macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Keys)

class TestWrappedCaretKeys : public QObject {
    Q_OBJECT

private slots:
    void movesAsScintilla_data();
    void movesAsScintilla();
    void acrossSoftBreaks_data();
    void acrossSoftBreaks();
    void keysPastTheWrappedPartWaitForNothing_data();
    void keysPastTheWrappedPartWaitForNothing();
};

// A start position and the keys pressed from there. Keys(14, down) with parentheses means 14
// presses of one key, Keys{...} with braces lists the keys one by one.
void TestWrappedCaretKeys::movesAsScintilla_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<Keys>("keys");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Key down{Qt::Key_Down, none}, up{Qt::Key_Up, none}, left{Qt::Key_Left, none},
        right{Qt::Key_Right, none};

    QTest::newRow("down the rows of wrapped lines") << 5 << Keys(14, down);
    QTest::newRow("up from the end") << 0 << (Keys{{Qt::Key_End, ctrl}} + Keys(14, up));
    // Scintilla remembers the wanted column while Up and Down pass a shorter row. Ten rows down
    // and ten back up show whether it is kept in both directions.
    QTest::newRow("the column kept over short lines")
        << 0 << (Keys{{Qt::Key_End, none}} + Keys(10, down) + Keys(10, up));
    // The direction turns twice on the way, so a page up must undo a page down by as much as
    // Scintilla's does.
    QTest::newRow("pages") << 0 << Keys{{Qt::Key_PageDown, none}, {Qt::Key_PageDown, none},
                                        {Qt::Key_PageUp, none},   {Qt::Key_PageDown, none},
                                        {Qt::Key_PageDown, none}, {Qt::Key_PageDown, none},
                                        {Qt::Key_PageDown, none}, {Qt::Key_PageUp, none}};
    // Every key has Shift, so the anchor stays at 30 throughout. The last two keys take the caret
    // to the end of the text and then to 0, across the anchor.
    QTest::newRow("selections grow") << 30
                                     << Keys{{Qt::Key_Down, shift},        {Qt::Key_Right, shift},
                                             {Qt::Key_Right, shift},       {Qt::Key_PageDown, shift},
                                             {Qt::Key_Left, ctrl | shift}, {Qt::Key_Up, shift},
                                             {Qt::Key_End, ctrl | shift},  {Qt::Key_Home, ctrl | shift}};
    // Without Shift, Left and Right first only collapse a selection to its near end. From 40 to
    // 42, Left gives 40; from 40 back to 38, the first Right gives 40 again and only the second
    // moves on to 41.
    QTest::newRow("a selection gives way left and right") << 40
                                                          << Keys{{Qt::Key_Right, shift},
                                                                  {Qt::Key_Right, shift},
                                                                  left,
                                                                  {Qt::Key_Left, shift},
                                                                  {Qt::Key_Left, shift},
                                                                  right,
                                                                  right,
                                                                  {Qt::Key_Down, shift},
                                                                  down};
    // Home is pressed twice because in an indented line it can have two goals, the first character
    // that is not blank and the start of the line.
    QTest::newRow("home and end of indented lines") << 0
                                                    << Keys{down,
                                                            down,
                                                            down,
                                                            down,
                                                            down,
                                                            down,
                                                            {Qt::Key_Home, none},
                                                            {Qt::Key_Home, none},
                                                            {Qt::Key_End, none},
                                                            {Qt::Key_Home, shift},
                                                            {Qt::Key_End, shift}};
    // Position 3 is just behind the first tag, at the start of a word.
    QTest::newRow("words") << 3
                           << (Keys(7, {Qt::Key_Right, ctrl}) + Keys(3, {Qt::Key_Left, ctrl}) +
                               Keys{{Qt::Key_Right, ctrl | shift}, {Qt::Key_Right, ctrl | shift}});
    // One press must pass a whole character. In the first paragraph 30 presses reach byte 30,
    // where a two-byte character begins, so the next one has to land on byte 32.
    QTest::newRow("characters of two and four bytes") << 0 << (Keys(80, right) + Keys(40, left));
    // At either end the keys that point outwards have nowhere to go. Whatever Scintilla does with
    // them there, the large control must do too.
    QTest::newRow("the ends of the document")
        << 20
        << Keys{{Qt::Key_End, ctrl}, right, down, {Qt::Key_Home, ctrl}, left, up, {Qt::Key_PageUp, none}};
}

void TestWrappedCaretKeys::movesAsScintilla()
{
    QFETCH(int, start);
    QFETCH(Keys, keys);
    const QByteArray text = paragraphs();
    const auto scintilla = shown(text, false);
    const auto here = shown(text, true);
    // Rows and pages are those of the window as shown, so no key is sent before both windows are
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(scintilla.get()));
    QVERIFY(QTest::qWaitForWindowExposed(here.get()));
    // Were both controls judged alike, the comparison would hold without testing anything.
    QVERIFY(here->isLarge() && here->wordWrap());
    QVERIFY(!scintilla->isLarge() && scintilla->wordWrap());
    for (EditControl *edit : {scintilla.get(), here.get()})
        edit->setSelection(start, start);

    // Both controls are compared after each key, not just at the end, so a failure names the first
    // key where they part and a later key cannot hide it.
    for (int i = 0; i < keys.size(); ++i) {
        for (EditControl *edit : {scintilla.get(), here.get()})
            QTest::keyClick(edit->editorWidget(), Qt::Key(keys[i].key), keys[i].modifiers);
        const QString after = describe(keys, i);
        QVERIFY2(here->selection(EditControl::AnchorSel) == scintilla->selection(EditControl::AnchorSel),
                 qPrintable(QStringLiteral("anchor after %1: %2, Scintilla %3")
                                .arg(after)
                                .arg(here->selection(EditControl::AnchorSel))
                                .arg(scintilla->selection(EditControl::AnchorSel))));
        QVERIFY2(here->selection(EditControl::CursorSel) == scintilla->selection(EditControl::CursorSel),
                 qPrintable(QStringLiteral("caret after %1: %2, Scintilla %3")
                                .arg(after)
                                .arg(here->selection(EditControl::CursorSel))
                                .arg(scintilla->selection(EditControl::CursorSel))));
        // Only the caret's visibility is asked for: the two controls may scroll to different
        // places.
        QVERIFY2(caretInView(*here), qPrintable(QStringLiteral("caret out of view after ") + after));
    }
}

// A line long enough to be held in rows: the keys cross the cuts as the text.
void TestWrappedCaretKeys::acrossSoftBreaks_data()
{
    // The starts around a cut are 20 apart. Sixty single steps right from 4090 reach at least
    // 4150, and as many left from 4110 end at 4050 or before, so each run crosses the cut; a word
    // step is longer, so 20 are enough.
    QTest::addColumn<Keys>("keys");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("right") << Keys(60, {Qt::Key_Right, none});
    QTest::newRow("left") << Keys(60, {Qt::Key_Left, none});
    QTest::newRow("shift+right") << Keys(60, {Qt::Key_Right, Qt::ShiftModifier});
    QTest::newRow("ctrl+right") << Keys(20, {Qt::Key_Right, Qt::ControlModifier});
    QTest::newRow("ctrl+shift+left") << Keys(20, {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier});
}

void TestWrappedCaretKeys::acrossSoftBreaks()
{
    QFETCH(Keys, keys);
    QByteArray line;
    // A single line of at least 30000 bytes, well past the last start at 12300. Every 13th word
    // ends in a two-byte character.
    for (int i = 0; line.size() < 30000; ++i)
        line += "w" + QByteArray::number(i) + (i % 13 == 0 ? "\xc3\xa9" : "") + ' ';
    const QByteArray text = line + "\nend\n";
    const auto scintilla = shown(text, false);
    const auto here = shown(text, true);
    QVERIFY(here->isLarge());
    // Scintilla's keys only where the control has none of its own: from either side of each cut.
    for (const int start : {4090, 4110, 8180, 8200, 12280, 12300}) {
        // Sets both controls back to the same empty selection, so that each start is tested apart
        // from the keys before it.
        for (EditControl *edit : {scintilla.get(), here.get()})
            edit->setSelection(start, start);
        for (int i = 0; i < keys.size(); ++i) {
            for (EditControl *edit : {scintilla.get(), here.get()})
                QTest::keyClick(edit->editorWidget(), Qt::Key(keys[i].key), keys[i].modifiers);
            QCOMPARE(here->selection(EditControl::AnchorSel), scintilla->selection(EditControl::AnchorSel));
            QCOMPARE(here->selection(EditControl::CursorSel), scintilla->selection(EditControl::CursorSel));
        }
    }
}

// Scintilla's own keys wrap every line before the caret first when it lands
// past the part wrapped so far; these leave the lines in between to the
// background wrap.
void TestWrappedCaretKeys::keysPastTheWrappedPartWaitForNothing_data()
{
    QTest::addColumn<Keys>("keys");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("ctrl+end") << Keys{{Qt::Key_End, Qt::ControlModifier}};
    // Ctrl+End comes first in each row, so that the second key starts beyond the part wrapped so
    // far.
    for (const int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp,
                          Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End})
        QTest::addRow("ctrl+end, %s", qPrintable(QKeySequence(key).toString()))
            << Keys{{Qt::Key_End, Qt::ControlModifier}, {key, none}};
    QTest::newRow("ctrl+end, shift+up")
        << Keys{{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Up, Qt::ShiftModifier}};
    QTest::newRow("ctrl+end, ctrl+left")
        << Keys{{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Left, Qt::ControlModifier}};
}

// Each of the 3000 lines has 175 characters and needs several rows at this width once wrapped. A
// row count of 1 therefore shows that a line has not been wrapped yet.
void TestWrappedCaretKeys::keysPastTheWrappedPartWaitForNothing()
{
    QFETCH(Keys, keys);
    QByteArray text;
    for (int i = 0; i < 3000; ++i)
        text += "<p>" + QByteArray("a few words on a line long enough to wrap ").repeated(4) + "</p>\n";
    // The keys come before the event loop runs the background wrap.
    const auto edit = shown(text, true);
    QsciScintilla *s = sci(*edit);
    const long middle = 1500;
    // The middle line must still be unwrapped before the keys, or finding it so afterwards would
    // prove nothing about them.
    QCOMPARE(s->SendScintilla(QsciScintillaBase::SCI_WRAPCOUNT, middle), 1L);
    for (const Key &key : keys)
        QTest::keyClick(edit->editorWidget(), Qt::Key(key.key), key.modifiers);
    // Still a single row: none of the keys has wrapped the lines between the first screen and the
    // end.
    QCOMPARE(s->SendScintilla(QsciScintillaBase::SCI_WRAPCOUNT, middle), 1L);
    // A page up from the end crosses lines not wrapped yet, a row each.
    QVERIFY(edit->lineFromChar(edit->selection(EditControl::CursorSel)) >= 2970);
    QVERIFY(caretInView(*edit));
    // Left alone, the background wrap gets there.
    QTRY_VERIFY_WITH_TIMEOUT(s->SendScintilla(QsciScintillaBase::SCI_WRAPCOUNT, middle) > 1, 30000);
}

QTEST_MAIN(TestWrappedCaretKeys)
#include "tst_wrappedcaretkeys.moc"
