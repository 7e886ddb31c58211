#include "dialogs/gifsize.h"

#include "core/regularfile.h"

#include <QDir>
#include <QFile>

namespace {

// The two signatures, then the logical screen width and height, little-endian.
constexpr int kHeaderBytes = 10;

bool hasGifExtension(const QString &fileName)
{
    // Only the part after the last slash counts, so a dot in a directory name is not taken for an
    // extension.
    const QString last = fileName.mid(fileName.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && last.mid(dot).compare(QLatin1String(".gif"), Qt::CaseInsensitive) == 0;
}

int littleEndian16(const QByteArray &bytes, int at)
{
    // The casts keep bytes from 0x80 up from turning negative. The bytes 0x40 0x01 give 64 + 256 =
    // 320.
    return quint8(bytes.at(at)) | (quint8(bytes.at(at + 1)) << 8);
}

} // namespace

std::optional<QSize> gifSize(const QString &name)
{
    QString fileName = name;
    if (fileName.startsWith(QLatin1String("file:"))) {
        fileName.remove(0, 5);
        // "file:///dir/a.gif" names the absolute path "/dir/a.gif".
        if (fileName.startsWith(QLatin1String("///")))
            fileName.remove(0, 2);
    }
    if (fileName.isEmpty())
        return std::nullopt;
    fileName = QDir::current().absoluteFilePath(fileName);
    if (!hasGifExtension(fileName))
        return std::nullopt;

    // The name is read as it is typed: a FIFO or a device must not hold the dialog up.
    QFile file;
    if (!openRegularFile(file, fileName))
        return std::nullopt;
    const QByteArray header = file.read(14);
    file.close();
    if (header.size() < kHeaderBytes)
        return std::nullopt;
    if (!header.startsWith("GIF87a") && !header.startsWith("GIF89a"))
        return std::nullopt;
    return QSize(littleEndian16(header, 6), littleEndian16(header, 8));
}
