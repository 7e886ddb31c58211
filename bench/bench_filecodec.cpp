// Decoding and encoding a 35 MB document, in UTF-8 and in code page 850 with
// CR LF line ends, against a plain copy of the same bytes and against one
// iconv call over the whole code page 850 file.
#include "bench/besttime.h"
#include "core/filecodec.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iconv.h>

namespace {

QByteArray iconvWhole(const QByteArray &bytes)
{
    iconv_t cd = iconv_open("UTF-8", "CP850");
    QByteArray out(bytes.size() * 3, Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.constData());
    char *o = out.data();
    size_t inLeft = size_t(bytes.size());
    size_t outLeft = size_t(out.size());
    iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    out.truncate(o - out.constData());
    return out;
}

} // namespace

int main()
{
    const QByteArray line = "<P>Gr\xC3\xBC\xC3\x9F"
                            "e aus K\xC3\xB6ln: <A HREF=\"stra\xC3\x9F"
                            "e.htm\">Stra\xC3\x9F"
                            "e</A> und Pl\xC3\xA4tze, ganz normal getippter Text.</P>\r\n";
    QByteArray utf8File;
    utf8File.reserve(36'000'000);
    while (utf8File.size() < 35'000'000)
        utf8File += line;
    const FileFormat utf8Format{TextEncoding::Utf8, LineEnd::CrLf};
    const FileFormat legacyFormat{TextEncoding::Legacy, LineEnd::CrLf};
    const QByteArray text = decodeFileText(utf8File).text;
    const QByteArray legacyFile = encodeFileText(text, legacyFormat);
    if (decodeFileText(legacyFile).text != text || encodeFileText(text, utf8Format) != utf8File) {
        std::fprintf(stderr, "round trip failed\n");
        return 1;
    }

    constexpr int kRuns = 5;
    QByteArray sink;
    const double copy = bestMs(kRuns, [&] {
        sink = QByteArray(utf8File.size(), Qt::Uninitialized);
        std::memcpy(sink.data(), utf8File.constData(), utf8File.size());
    });
    const double decodeUtf8 = bestMs(kRuns, [&] {
        QByteArray bytes = utf8File;
        bytes.detach();
        sink = decodeFileText(std::move(bytes)).text;
    });
    const double encodeUtf8 = bestMs(kRuns, [&] { sink = encodeFileText(text, utf8Format); });
    const double decodeLegacy = bestMs(kRuns, [&] { sink = decodeFileText(legacyFile).text; });
    const double encodeLegacy = bestMs(kRuns, [&] { sink = encodeFileText(text, legacyFormat); });
    const double iconvLegacy = bestMs(kRuns, [&] { sink = iconvWhole(legacyFile); });

    std::printf("file: %.1f MB, CR LF, best of %d runs\n", utf8File.size() / 1e6, kRuns);
    auto report = [copy](const char *what, double ms) {
        std::printf("%-36s %8.2f ms   ratio to copy %6.2f\n", what, ms, ms / copy);
    };
    report("plain copy (baseline)", copy);
    report("decode UTF-8 (copy included)", decodeUtf8);
    report("encode UTF-8", encodeUtf8);
    report("decode CP850", decodeLegacy);
    report("encode CP850", encodeLegacy);
    report("iconv CP850 -> UTF-8, one call", iconvLegacy);
    return 0;
}
