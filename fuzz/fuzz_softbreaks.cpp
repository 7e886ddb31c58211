// libFuzzer target: where soft breaks go, and the text that holds them. The
// input is a text and then a list of changes to it; the text goes into a
// buffer with its long lines cut into rows, each change is made through the
// text with its soft breaks, and after every step the text must be the plain
// model's, every soft break must stand where one may, and lines and offsets
// must be the text's.
#include "common/utf8.h"
#include "editor/memorybuffer.h"
#include "editor/softbreakplanner.h"
#include "editor/softbreaktext.h"

#include <QByteArray>

#include <algorithm>
#include <cstdlib>

namespace {

// Input bytes as valid UTF-8 of a small alphabet that makes long lines, tags,
// blanks and characters of every length; lone CRs only when asked for.
QByteArray textOf(const unsigned char *data, std::size_t size, bool carriageReturns)
{
    static const char *const kPieces[] = {"a",
                                          "b",
                                          "<p>",
                                          "</p>",
                                          " ",
                                          "\n",
                                          "\xC3\xA9",
                                          "\xE2\x82\xAC",
                                          "\xF0\x9F\x98\x80",
                                          ">",
                                          "x",
                                          "\t",
                                          "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                                          "<b class=\"c\">",
                                          "\r"};
    QByteArray text;
    for (std::size_t i = 0; i < size; ++i) {
        const std::size_t piece = data[i] % (carriageReturns ? std::size(kPieces) : std::size(kPieces) - 1);
        text += kPieces[piece];
        // Runs long enough to make rows.
        if (data[i] >= 0xF0)
            text += QByteArray(int(data[i] - 0xF0) * 300, 'w');
    }
    return text;
}

void check(bool ok)
{
    if (!ok)
        std::abort();
}

void expectText(const SoftBreakText &text, const QByteArray &model)
{
    check(text.text() == model);
    check(text.problem().isEmpty());
    check(text.byteLength().value() == model.size());
    check(text.charLength().value() == Utf8::characterCount(model.constData(), model.size()));
    // A CR of the text's own ends a line as a line break does.
    check(text.lineCount() == model.count('\n') + model.count('\r') + 1);
    for (qint64 line = 0, start = 0; line < text.lineCount(); ++line) {
        check(text.lineStart(line).value() == Utf8::characterCount(model.constData(), start));
        check(text.lineOf(text.lineStart(line)) == line);
        const qsizetype next = model.indexOf('\n', start);
        const qsizetype nextCr = model.indexOf('\r', start);
        const qsizetype end = next < 0 ? nextCr : nextCr < 0 ? next : std::min(next, nextCr);
        start = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    if (size < 4)
        return 0;
    const qsizetype pieceBytes = data[0] % 2 ? kPieceBytes : kWrappedPieceBytes;
    const std::size_t textSize = std::min<std::size_t>(size - 1, data[1] * 4u);
    MemoryBuffer buffer;
    SoftBreakText text(buffer);
    QByteArray model = textOf(data + 2, std::min(textSize, size - 2), false);
    text.replace(BufferByte(0), BufferByte(0), model, pieceBytes);
    expectText(text, model);
    // Then changes: six bytes each, the last ones the text put in.
    for (std::size_t at = 2 + textSize; at + 6 <= size; at += 6) {
        const qint64 length = model.size();
        qint64 from = length ? (data[at] << 8 | data[at + 1]) % (length + 1) : 0;
        qint64 to = from + (length ? data[at + 2] % 64 : 0);
        to = std::min(to, length);
        // Whole characters only.
        while (from > 0 && (uchar(model[from]) & 0xC0) == 0x80)
            --from;
        while (to < length && (uchar(model[to]) & 0xC0) == 0x80)
            ++to;
        const QByteArray inserted = textOf(data + at + 3, 3, data[at + 2] == 0xFF);
        QByteArray expected = model;
        expected.replace(from, to - from, inserted);
        text.replace(text.bufferOf(TextByte(from)), text.bufferOf(TextByte(to)), inserted, pieceBytes);
        // A CR of the text's own stays only while no soft break was ever made.
        if (inserted.contains('\r') && text.enabled())
            expected.replace('\r', '\n');
        model = expected;
        expectText(text, model);
    }
    return 0;
}
