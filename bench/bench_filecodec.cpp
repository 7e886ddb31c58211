// Decoding and encoding a 35 MB document, in UTF-8, in code page 850 and in
// two declared sets (windows-1252, a byte table; Shift_JIS, through iconv and
// checked on reading) with CR LF line ends, against a plain copy of the same
// bytes and against one iconv call over the whole code page 850 file.
#include "bench/besttime.h"
#include "core/declaredcharset.h"
#include "core/filecodec.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iconv.h>

namespace {

// Converts the whole file in one call as a yardstick for the legacy decoder. It leaves CR LF as it
// is, while decodeFileText also turns line ends into LF.
QByteArray iconvWhole(const QByteArray &bytes)
{
    iconv_t cd = iconv_open("UTF-8", "CP850");
    // Three bytes of output for each byte of input are enough, as a code page 850 character takes
    // at most three in UTF-8.
    QByteArray out(bytes.size() * 3, Qt::Uninitialized);
    // iconv wants a non-const pointer but does not write to the input.
    char *in = const_cast<char *>(bytes.constData());
    char *o = out.data();
    size_t inLeft = size_t(bytes.size());
    size_t outLeft = size_t(out.size());
    iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    // iconv has moved o behind the last byte written, so its distance from the start is the length
    // of the result.
    out.truncate(o - out.constData());
    return out;
}

} // namespace

int main()
{
    // The literal is broken after each \x9F because the "e" that follows is a hex digit and would
    // be read as part of the escape.
    const QByteArray line = "<P>Gr\xC3\xBC\xC3\x9F"
                            "e aus K\xC3\xB6ln: <A HREF=\"stra\xC3\x9F"
                            "e.htm\">Stra\xC3\x9F"
                            "e</A> und Pl\xC3\xA4tze, ganz normal getippter Text.</P>\r\n";
    QByteArray utf8File;
    // The loop stops less than one line beyond 35,000,000 bytes, so the reserve is not exceeded.
    utf8File.reserve(36'000'000);
    while (utf8File.size() < 35'000'000)
        utf8File += line;
    const FileFormat utf8Format{TextEncoding::Utf8, LineEnd::CrLf};
    const FileFormat legacyFormat{TextEncoding::Legacy, LineEnd::CrLf};
    const QByteArray text = decodeFileText(utf8File).text;
    const QByteArray legacyFile = encodeFileText(text, legacyFormat);
    // Checked once before timing, because the timed runs below do not look at their results.
    if (decodeFileText(legacyFile).text != text || encodeFileText(text, utf8Format) != utf8File) {
        std::fprintf(stderr, "round trip failed\n");
        return 1;
    }

    // The same text in pages that declare their set.
    const QByteArray cp1252Text = "<meta charset=windows-1252>\n" + text;
    // The set in the format has to match the one named in the meta tag, since decoding must arrive
    // at this same format from the bytes alone.
    const FileFormat cp1252Format{TextEncoding::Declared, LineEnd::CrLf,
                                  DeclaredCharset::find("windows-1252")};
    const QByteArray cp1252File = encodeFileText(cp1252Text, cp1252Format);
    const QByteArray japaneseLine = "<P>\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE "
                                    "<A HREF=\"page.htm\">\xE8\xA1\xA8\xE7\xA4\xBA\xE3\x82\xBD\xE3\x83\x95"
                                    "\xE3\x83\x88</A> \xE3\x81\xA8\xE6\x99\xAE\xE9\x80\x9A\xE3\x81\xAE"
                                    "\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88.</P>\n";
    QByteArray sjisText = "<meta charset=shift_jis>\n";
    // About as large as the other file once encoded, Japanese taking fewer bytes.
    sjisText.reserve(44'000'000);
    // A line has 17 Japanese characters and 34 ASCII bytes: 85 bytes in UTF-8, but 69 in Shift_JIS
    // with CR LF. So 43.5 MB of text becomes a file of about 35.3 MB.
    while (sjisText.size() < 43'500'000)
        sjisText += japaneseLine;
    const FileFormat sjisFormat{TextEncoding::Declared, LineEnd::CrLf, DeclaredCharset::find("shift_jis")};
    const QByteArray sjisFile = encodeFileText(sjisText, sjisFormat);
    // The format is compared as well as the text, so a page taken for another set fails even where
    // its text happens to agree.
    if (decodeFileText(cp1252File).format != cp1252Format || decodeFileText(cp1252File).text != cp1252Text ||
        decodeFileText(sjisFile).format != sjisFormat || decodeFileText(sjisFile).text != sjisText) {
        std::fprintf(stderr, "declared set round trip failed\n");
        return 1;
    }

    constexpr int kRuns = 5;
    // Receives every result, so the work has a visible effect; freeing the previous result falls
    // within the timed part.
    QByteArray sink;
    const double copy = bestMs(kRuns, [&] {
        // Left uninitialized, so that the baseline does not also pay for filling the buffer before
        // the copy.
        sink = QByteArray(utf8File.size(), Qt::Uninitialized);
        std::memcpy(sink.data(), utf8File.constData(), utf8File.size());
    });
    const double decodeUtf8 = bestMs(kRuns, [&] {
        // This only shares utf8File's buffer. detach() makes the real copy, and the move hands the
        // decoder a buffer that nothing else holds, so the time includes one full copy.
        QByteArray bytes = utf8File;
        bytes.detach();
        sink = decodeFileText(std::move(bytes)).text;
    });
    const double encodeUtf8 = bestMs(kRuns, [&] { sink = encodeFileText(text, utf8Format); });
    const double decodeLegacy = bestMs(kRuns, [&] { sink = decodeFileText(legacyFile).text; });
    const double encodeLegacy = bestMs(kRuns, [&] { sink = encodeFileText(text, legacyFormat); });
    const double iconvLegacy = bestMs(kRuns, [&] { sink = iconvWhole(legacyFile); });
    const double decodeCp1252 = bestMs(kRuns, [&] { sink = decodeFileText(cp1252File).text; });
    const double encodeCp1252 = bestMs(kRuns, [&] { sink = encodeFileText(cp1252Text, cp1252Format); });
    // The Shift_JIS page differs in size from the first file, so its ratios need a baseline of
    // their own.
    const double sjisCopy = bestMs(kRuns, [&] {
        sink = QByteArray(sjisFile.size(), Qt::Uninitialized);
        std::memcpy(sink.data(), sjisFile.constData(), sjisFile.size());
    });
    const double decodeSjis = bestMs(kRuns, [&] { sink = decodeFileText(sjisFile).text; });
    const double encodeSjis = bestMs(kRuns, [&] { sink = encodeFileText(sjisText, sjisFormat); });

    std::printf("file: %.1f MB, CR LF, best of %d runs\n", utf8File.size() / 1e6, kRuns);
    // A baseline passed as its own reference prints a ratio of 1.00.
    auto report = [](const char *what, double ms, double baseline) {
        std::printf("%-38s %8.2f ms   ratio to copy %6.2f\n", what, ms, ms / baseline);
    };
    report("plain copy (baseline)", copy, copy);
    report("decode UTF-8 (copy included)", decodeUtf8, copy);
    report("encode UTF-8", encodeUtf8, copy);
    report("decode CP850", decodeLegacy, copy);
    report("encode CP850", encodeLegacy, copy);
    report("iconv CP850 -> UTF-8, one call", iconvLegacy, copy);
    report("decode windows-1252 (declared)", decodeCp1252, copy);
    report("encode windows-1252 (declared)", encodeCp1252, copy);
    std::printf("Shift_JIS page: %.1f MB\n", sjisFile.size() / 1e6);
    report("plain copy of it (baseline)", sjisCopy, sjisCopy);
    report("decode Shift_JIS (round trip checked)", decodeSjis, sjisCopy);
    report("encode Shift_JIS", encodeSjis, sjisCopy);
    return 0;
}
