#include "testmode/previewpage.h"

#include "core/charsetprescan.h"

#include <algorithm>

namespace {

// A label as a browser might know it, safe within a header.
bool isPlainLabel(QByteArrayView label)
{
    return !label.isEmpty() && label.size() <= 40 && std::all_of(label.begin(), label.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_' || c == '.' || c == ':';
    });
}

} // namespace

QByteArray previewContentType(QByteArrayView saved)
{
    QByteArray type = "text/html";
    if (saved.startsWith("\xef\xbb\xbf"))
        return type + ";charset=utf-8";
    const QByteArray label = prescanCharset(saved.first(std::min(saved.size(), kCharsetPrescanLength)));
    if (isPlainLabel(label))
        type += ";charset=" + label;
    return type;
}

PreviewPage buildPreviewPage(QByteArrayView text, const FileFormat &format, const QString &path)
{
    PreviewMarkup markup = markSourceOffsets(text);
    PreviewPage page;
    page.path = path;
    // Taken from the text as it will be saved: the marks may push a declaration further in.
    page.contentType = previewContentType(
        encodeFileText(text.first(std::min(text.size(), qsizetype(4096))).toByteArray(), format));
    page.bytes = encodeFileText(markup.text, format);
    page.elements = std::move(markup.elements);
    return page;
}
