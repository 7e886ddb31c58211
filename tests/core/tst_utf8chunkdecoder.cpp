/*
 * Compares Utf8ChunkDecoder with decodeFileText(), which serves as the reference for what a file
 * should decode to. decodeInChunks() cuts a file into pieces, feeds them in order, calls finish()
 * and gathers the output in a Decoded. One test runs valid files through many ways of cutting and
 * expects the same text and format; another expects files that are not UTF-8 to be refused however
 * they are cut. The last one drives the decoder by hand to check that a refusal is final.
 */
#include "core/filecodec.h"
#include "core/utf8chunkdecoder.h"

#include <QtTest>

// The decoder must give, piece by piece, exactly what decodeFileText gives for
// the whole file, however the file is cut into chunks.
class TestUtf8ChunkDecoder : public QObject {
    Q_OBJECT

private slots:
    void sameAsWholeFile_data();
    void sameAsWholeFile();
    void notUtf8_data();
    void notUtf8();
    void stopsTakingOnceInvalid();
};

namespace {

// valid is true only if every feed() and the closing finish() succeeded. text is what the callback
// received, joined together, and result is what the decoder reports besides.
struct Decoded {
    bool valid = false;
    QByteArray text;
    DecodedText result;
};

// The file cut into chunks of size bytes, and the first chunk of first bytes.
Decoded decodeInChunks(const QByteArray &file, qsizetype first, qsizetype size)
{
    Decoded out;
    // The callback must never be handed an empty piece. QVERIFY returns from the lambda only, so
    // feeding goes on, but the test is marked as failed.
    Utf8ChunkDecoder decoder([&out](const char *data, qsizetype length) {
        QVERIFY(length > 0);
        out.text.append(data, length);
    });
    qsizetype at = 0;
    qsizetype chunk = first;
    bool fed = true;
    while (fed && at < file.size()) {
        // The last piece is cut to what is left. A 6 byte file with first 1 and size 4 is fed as
        // 1, 4 and 1 bytes.
        const qsizetype n = std::min(chunk, file.size() - at);
        fed = decoder.feed(file.constData() + at, n);
        at += n;
        chunk = size;
    }
    // finish() is skipped once a feed() was refused. For an empty file the loop never runs and
    // finish() alone decides.
    out.valid = fed && decoder.finish();
    out.result = decoder.result();
    return out;
}

} // namespace

void TestUtf8ChunkDecoder::sameAsWholeFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("a");
    QTest::newRow("LF only") << QByteArray("<p>one</p>\ntwo\n\nthree");
    QTest::newRow("CR LF only") << QByteArray("one\r\ntwo\r\n\r\nthree\r\n");
    QTest::newRow("CR LF first, a lone LF later") << QByteArray("one\r\ntwo\nthree\r\n");
    QTest::newRow("LF first, CR LF later") << QByteArray("one\ntwo\r\nthree\n");
    QTest::newRow("lone CR before the first line break") << QByteArray("a\rb\r\nc\rd\n");
    QTest::newRow("CR before a CR LF") << QByteArray("a\r\r\nb\r\r\n");
    // Whether an LF follows this CR is not known from the chunk that ends with it; only finish()
    // tells that the file is over.
    QTest::newRow("CR at the end") << QByteArray("a\r\nb\r");
    QTest::newRow("only CRs") << QByteArray("\r\r\r");
    QTest::newRow("CR LF at the start") << QByteArray("\r\nx\n");
    QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBF<p>caf\xC3\xA9</p>\r\n");
    QTest::newRow("BOM alone") << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("BOM twice") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx");
    // The first two bytes are those of a BOM, but the third makes it U+FEFE, an ordinary character
    // that has to stay in the text.
    QTest::newRow("BOM-like start") << QByteArray("\xEF\xBB\xBE");
    QTest::newRow("two, three and four byte characters")
        << QByteArray("\xC3\xA9\r\n\xE2\x82\xAC\r\n\xF0\x9F\x98\x80\r\n\xE2\x82\xAC");
    QTest::newRow("characters next to CR LF") << QByteArray("\xC3\xA9\r\n\xE2\x82\xAC\r\n\xF0\x9F\x98\x80");
}

void TestUtf8ChunkDecoder::sameAsWholeFile()
{
    QFETCH(QByteArray, file);
    const DecodedText whole = decodeFileText(file);
    // Every first chunk and chunk size puts each boundary at every byte:
    // a CR LF pair, a character and the BOM cut in all places.
    for (qsizetype first = 1; first <= file.size() + 1; ++first) {
        // Sizes up to 5 include pieces longer than the longest UTF-8 character, which has four
        // bytes. The first piece runs to one past the file's size, so that an empty file still
        // gets a pass.
        for (qsizetype size = 1; size <= 5; ++size) {
            const Decoded chunked = decodeInChunks(file, first, size);
            // Names the failing cut: "3/2" means a first piece of 3 bytes, then pieces of 2.
            const QByteArray where = QByteArray::number(first) + "/" + QByteArray::number(size);
            QVERIFY2(chunked.valid, where);
            QVERIFY2(chunked.text == whole.text, where);
            QVERIFY2(chunked.result.format == whole.format, where);
            QVERIFY2(chunked.result.mixedLineEnds == whole.mixedLineEnds, where);
            QVERIFY2(chunked.result.unusedCharset.isEmpty(), where);
        }
    }
}

void TestUtf8ChunkDecoder::notUtf8_data()
{
    QTest::addColumn<QByteArray>("file");
    // Everything before the last byte is valid, so the decoder may already have passed text on by
    // the time it must refuse.
    QTest::newRow("code page 850 late") << QByteArray("plain text\r\nthen caf\x82");
    // The lead byte 0xC3 announces one more byte. No single byte is wrong here, so the refusal can
    // come as late as finish().
    QTest::newRow("cut off at the end") << QByteArray("caf\xC3");
    QTest::newRow("cut off four byte character") << QByteArray("x\xF0\x9F\x98");
    QTest::newRow("lone continuation byte") << QByteArray("ab\x80");
    QTest::newRow("overlong") << QByteArray("a\xC0\xAF");
    // These three bytes would encode U+D800, a surrogate, which UTF-8 does not allow. The row
    // after this one would encode U+110000, one past the last code point.
    QTest::newRow("surrogate") << QByteArray("a\xED\xA0\x80");
    QTest::newRow("beyond U+10FFFF") << QByteArray("a\xF4\x90\x80\x80");
    QTest::newRow("lead byte then ASCII") << QByteArray("a\xE2\x82x");
    QTest::newRow("BOM prefix alone") << QByteArray("\xEF\xBB");
}

// A file decodeFileText would not read as UTF-8 is refused, wherever it is cut.
void TestUtf8ChunkDecoder::notUtf8()
{
    QFETCH(QByteArray, file);
    // Makes sure that the row is a fair case: the whole-file decoder must also choose something
    // other than UTF-8, with or without a BOM.
    QVERIFY(decodeFileText(file).format.encoding != TextEncoding::Utf8);
    QVERIFY(decodeFileText(file).format.encoding != TextEncoding::Utf8Bom);
    for (qsizetype first = 1; first <= file.size(); ++first)
        for (qsizetype size = 1; size <= 4; ++size)
            QVERIFY2(!decodeInChunks(file, first, size).valid,
                     QByteArray::number(first) + "/" + QByteArray::number(size));
}

void TestUtf8ChunkDecoder::stopsTakingOnceInvalid()
{
    QByteArray text;
    Utf8ChunkDecoder decoder([&text](const char *data, qsizetype length) { text.append(data, length); });
    QVERIFY(decoder.feed("ok\n", 3));
    // The line break after the bad byte must not get through either, as the final comparison
    // shows.
    QVERIFY(!decoder.feed("\xFF\n", 2));
    QVERIFY(decoder.failed());
    // Valid input does not revive the decoder: after one refusal, feed() and finish() keep
    // returning false.
    QVERIFY(!decoder.feed("more\n", 5));
    QVERIFY(!decoder.finish());
    // Text delivered before the error is not taken back. A caller has to discard it itself when
    // the decoder fails.
    QCOMPARE(text, QByteArray("ok\n"));
}

QTEST_GUILESS_MAIN(TestUtf8ChunkDecoder)
#include "tst_utf8chunkdecoder.moc"
