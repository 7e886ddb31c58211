/*
 * Builds the notice from two independent parts, the character set and the line ends, and joins
 * them so that either one may be missing.
 */
#include "ring/loadnotice.h"

#include "core/declaredcharset.h"

namespace {

// " Loaded as <set>" for a file that is not UTF-8; empty for UTF-8.
QString charsetPart(const DecodedText &decoded)
{
    const FileFormat &format = decoded.format;
    if (format.encoding == TextEncoding::Utf8 || format.encoding == TextEncoding::Utf8Bom)
        return {};
    if (format.encoding == TextEncoding::Declared && format.charset)
        return QStringLiteral(" Loaded as ") + QString::fromLatin1(format.charset->name());
    // Also reached for a Declared encoding whose charset pointer is null, so name() is not called
    // on null.
    QString text = QStringLiteral(" Loaded as code page 850");
    if (!decoded.unusedCharset.isEmpty())
        text += QStringLiteral(", not as the declared ") + QString::fromLatin1(decoded.unusedCharset);
    return text;
}

} // namespace

QString loadNotice(const DecodedText &decoded, bool lineEnds)
{
    const QString charset = charsetPart(decoded);
    // An empty charset part stays empty, so a UTF-8 file gets no lone full stop.
    if (!lineEnds || !decoded.mixedLineEnds)
        return charset.isEmpty() ? charset : charset + QLatin1Char('.');
    const QString mixed =
        decoded.format.lineEnd == LineEnd::CrLf
            ? QStringLiteral("mixed line ends; saving writes them all as CR LF.")
            : QStringLiteral("mixed line ends; new ones are saved as LF, the CR LF ones as they are.");
    // Each part supplies its own leading space or separator, as in " Loaded as code page 850;
    // mixed line ends; ...".
    return charset.isEmpty() ? QStringLiteral(" Loaded: ") + mixed : charset + QStringLiteral("; ") + mixed;
}
