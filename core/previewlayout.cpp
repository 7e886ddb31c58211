/*
 * Packs the preview layout into eight bytes and reads it back, accepting no other size.
 */
#include "core/previewlayout.h"

#include <QtEndian>

#include <algorithm>

QByteArray previewLayoutToBytes(const PreviewLayout &layout)
{
    QByteArray bytes(kPreviewLayoutSize, Qt::Uninitialized);
    qToLittleEndian<qint32>(layout.stacked ? 1 : 0, bytes.data());
    qToLittleEndian<qint32>(layout.textShare, bytes.data() + 4);
    return bytes;
}

std::optional<PreviewLayout> previewLayoutFromBytes(const QByteArray &bytes)
{
    if (bytes.size() != kPreviewLayoutSize)
        return std::nullopt;
    PreviewLayout layout;
    layout.stacked = qFromLittleEndian<qint32>(bytes.constData()) != 0;
    // A stored share of 12000 becomes 10000 and one of -5 becomes 0.
    layout.textShare = std::clamp(qFromLittleEndian<qint32>(bytes.constData() + 4), 0, kPreviewShareWhole);
    return layout;
}
