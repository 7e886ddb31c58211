// The text as the commands see it, without a widget: an EditText over a
// plain byte buffer whose long lines are cut into rows. Every position,
// line and range must be those of the same text without the cuts,
// also after edits that empty a row or join two.
#include "common/utf8.h"
#include "editor/edittext.h"
#include "editor/memorybuffer.h"
#include "editor/softbreakplanner.h"
#include "editor/softbreaktext.h"

#include <QtTest>

namespace {

// The selection kept as two buffer offsets, as Scintilla keeps it.
class BufferText : public EditText {
public:
    explicit BufferText(const QByteArray &text) : m_text(m_buffer)
    {
        m_text.replace(BufferByte(0), BufferByte(0), text, kPieceBytes);
    }
    [[nodiscard]] const QByteArray &bufferBytes() const { return m_buffer.bytes(); }

private:
    [[nodiscard]] SoftBreakText &softBreakText() const override { return m_text; }
    [[nodiscard]] const BufferAccess &buffer() const override { return m_buffer; }
    [[nodiscard]] BufferByte bufferAnchor() const override { return m_anchor; }
    [[nodiscard]] BufferByte bufferCaret() const override { return m_caret; }
    void selectBuffer(BufferByte anchor, BufferByte caret) override
    {
        m_anchor = anchor;
        m_caret = caret;
    }
    void replaceSelection(QByteArray text) override
    {
        m_caret = m_text.replace(std::min(m_anchor, m_caret), std::max(m_anchor, m_caret), text, kPieceBytes);
        m_anchor = m_caret;
    }
    [[nodiscard]] qsizetype pieceBytes() const override { return kPieceBytes; }
    void changedHere() override {}

    MemoryBuffer m_buffer;
    mutable SoftBreakText m_text;
    BufferByte m_anchor;
    BufferByte m_caret;
};

// A line of about 10 KB without blanks, letters of 1 to 4 bytes in it, then short lines.
QByteArray longLinePage()
{
    QByteArray line;
    for (int i = 0; line.size() < 10000; ++i)
        line += i % 97 == 0   ? "\xF0\x9F\x98\x80"
                : i % 31 == 0 ? "\xC3\xA9"
                : i % 53 == 0 ? "\xE2\x82\xAC"
                              : "w";
    return "<p>" + line + "</p>\nsecond\n\nlast";
}

qint64 characters(const QByteArray &utf8)
{
    return Utf8::characterCount(utf8.constData(), utf8.size());
}

// Checks every position of the text against the model, the bytes without cuts.
void expectModel(const BufferText &text, const QByteArray &model)
{
    QVERIFY2(text.rowProblem().isEmpty(), qPrintable(text.rowProblem()));
    QCOMPARE(text.text(), model);
    QCOMPARE(text.textView(), model);
    QCOMPARE(qint64(text.textLength()), characters(model));
    const QList<QByteArray> lines = model.split('\n');
    QCOMPARE(text.lineCount(), int(lines.size()));
    int start = 0;
    for (int line = 0; line < lines.size(); ++line) {
        QCOMPARE(text.charFromLine(line), start);
        QCOMPARE(qint64(text.lineLength(line)), characters(lines[line]));
        QCOMPARE(text.lineFromChar(start), line);
        start += int(characters(lines[line])) + 1;
    }
    for (int at = 0, byte = 0; at <= text.textLength(); ++at) {
        QCOMPARE(text.bytePos(at), long(byte));
        QCOMPARE(text.charPos(byte), at);
        if (byte < model.size())
            byte += Utf8::sequenceLength(reinterpret_cast<const unsigned char *>(model.constData()) + byte,
                                         model.size() - byte);
    }
}

} // namespace

class TestEditText : public QObject {
    Q_OBJECT

private slots:
    void positionsAreTheTextsAcrossCuts();
    void editsThatEmptyOrJoinRows_data();
    void editsThatEmptyOrJoinRows();
};

void TestEditText::positionsAreTheTextsAcrossCuts()
{
    const QByteArray page = longLinePage();
    BufferText text(page);
    QVERIFY(text.bufferBytes().count('\r') >= 70);
    expectModel(text, page);
    QCOMPARE(text.textRange(3, 5), page.mid(3, text.bytePos(8) - 3));
    const long from = text.bytePos(4000);
    QCOMPARE(text.textBytes(from, 300), page.mid(from, 300));
    text.setSelection(4000, 200);
    QCOMPARE(text.selection(EditText::AnchorSel), 4000);
    QCOMPARE(text.selection(EditText::MinSel), 200);
    QCOMPARE(text.selectedText().toUtf8(), page.mid(text.bytePos(200), from - text.bytePos(200)));
    const int second = text.charFromLine(1);
    QCOMPARE(text.formatTextLength(second - 5, 12), 12 + 2);
}

void TestEditText::editsThatEmptyOrJoinRows_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("inserted");
    QTest::newRow("a whole row goes") << 128 << 140 << QByteArray();
    QTest::newRow("the end of a row and the next") << 250 << 200 << QByteArray();
    QTest::newRow("the long line joined to the next") << -1 << 1 << QByteArray();
    QTest::newRow("a line break in the middle of a row") << 300 << 0 << QByteArray("\r\n");
    QTest::newRow("a row replaced by a longer run") << 128 << 128 << QByteArray(9000, 'z');
}

void TestEditText::editsThatEmptyOrJoinRows()
{
    QFETCH(int, from);
    QFETCH(int, count);
    QFETCH(QByteArray, inserted);
    const QByteArray page = longLinePage();
    BufferText text(page);
    if (from < 0)
        from = text.charFromLine(1) - 1;
    const long at = text.bytePos(from);
    const QByteArray removed = page.mid(at, text.bytePos(from + count) - at);
    const QByteArray put = QByteArray(inserted).replace("\r\n", "\n");
    QByteArray model = page;
    model.replace(at, removed.size(), put);
    text.replaceRange(from, count, inserted);
    expectModel(text, model);
    // And back through the selection, as typing over it would.
    text.setSelection(from, from + int(characters(put)));
    QCOMPARE(text.selectedText().toUtf8(), put);
    text.insertUtf8(removed);
    QCOMPARE(text.selection(EditText::CursorSel), from + count);
    expectModel(text, page);
}

QTEST_GUILESS_MAIN(TestEditText)
#include "tst_edittext.moc"
