// How the viewer shows pages: the reader's font, its size, link underlining and images.
#pragma once

#include <QString>

struct APPDATA;

struct DisplaySettings {
    QString faceName = QStringLiteral("Helvetica");
    int sizeIndex = 1; // 0 Small, 1 Normal, 2 Large, 3 Extra Large
    bool underlineLinks = true;
    bool loadGraphics = true;

    // The font family the engine is given for faceName.
    [[nodiscard]] QString fontFamily() const;
    // The standard font's size in CSS pixels for a size index; any other index gives Normal.
    static int pixelSize(int sizeIndex);
    // The fixed-pitch font's size, in the engine's own proportion to the standard one.
    static int fixedPixelSize(int sizeIndex);

    bool operator==(const DisplaySettings &other) const;
    bool operator!=(const DisplaySettings &other) const { return !(*this == other); }
};

// The reader's choices as the options and Load Graphics hold them now, for test mode's viewer and
// the live preview alike.
DisplaySettings viewerDisplaySettings(const APPDATA &app);
