// How the document area is shared while the live preview shows: the page beside the text or
// below it, and the text's part of the area. Kept in VELLIX.INI (PREVIEWSPLIT) as two
// little-endian 32-bit values: 1 when the page is below, then the text's share in 1/10000.
#pragma once

#include <QByteArray>

#include <optional>

struct PreviewLayout {
    bool stacked = false; // the page below the text rather than beside it
    int textShare = 5000; // the text's part of the area, in 1/10000
};

constexpr int kPreviewLayoutSize = 8;
constexpr int kPreviewShareWhole = 10000;

QByteArray previewLayoutToBytes(const PreviewLayout &layout);
// Nothing from a value of another size; a share beyond the area is brought within it.
std::optional<PreviewLayout> previewLayoutFromBytes(const QByteArray &bytes);
