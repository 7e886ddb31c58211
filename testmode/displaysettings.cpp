#include "testmode/displaysettings.h"

#include "core/appdata.h"

#include <QtGlobal>

#include <array>

// Sizes in CSS pixels (96 per inch), with their point sizes:
//   0 Small        13 px  (10 pt)
//   1 Normal       16 px  (12 pt, the engine's own default)
//   2 Large        19 px  (14 pt)
//   3 Extra Large  24 px  (18 pt)
static constexpr std::array<int, 4> kPixelSizes = {13, 16, 19, 24};
static constexpr int kNormal = 1;

// The engine's defaults: 16 px for text, 13 px for fixed-pitch text.
static constexpr double kFixedRatio = 13.0 / 16.0;

// The classic face names have no font of that name here, and the engine does not follow
// fontconfig's aliases for them: it would show all three in its sans-serif default. Their
// generic families keep serif text serif and Courier fixed-pitch.
QString DisplaySettings::fontFamily() const
{
    static const struct {
        const char *face;
        const char *family;
    } kGeneric[] = {
        {"Helvetica", "sans-serif"},
        {"Times Roman", "serif"},
        {"Courier", "monospace"},
    };
    for (const auto &entry : kGeneric) {
        if (faceName.compare(QLatin1String(entry.face), Qt::CaseInsensitive) == 0)
            return QLatin1String(entry.family);
    }
    return faceName;
}

int DisplaySettings::pixelSize(int sizeIndex)
{
    if (sizeIndex < 0 || sizeIndex >= int(kPixelSizes.size()))
        sizeIndex = kNormal;
    return kPixelSizes[sizeIndex];
}

int DisplaySettings::fixedPixelSize(int sizeIndex)
{
    return qRound(pixelSize(sizeIndex) * kFixedRatio);
}

bool DisplaySettings::operator==(const DisplaySettings &other) const
{
    return faceName == other.faceName && sizeIndex == other.sizeIndex &&
           underlineLinks == other.underlineLinks && loadGraphics == other.loadGraphics;
}

DisplaySettings viewerDisplaySettings(const APPDATA &app)
{
    static const char *const kFaces[] = {"Helvetica", "Times Roman", "Courier"};
    const int face = app.options.viewerFontName;
    DisplaySettings settings;
    settings.faceName = QLatin1String(kFaces[face >= 0 && face < 3 ? face : 0]);
    settings.sizeIndex = app.options.viewerFontSize;
    settings.underlineLinks = app.options.underlineLinks != 0;
    settings.loadGraphics = app.loadGraphics != 0;
    return settings;
}
