// The editor fonts as font names of the form "10.Helv" (points, a dot, the
// face, attributes): the five fixed choices and the custom one APPDATA keeps.
#pragma once

#include <QFont>
#include <QString>

struct APPDATA;

constexpr int kFixedFontCount = 5;
// fontIndex of the custom font, chosen with Other Font.
constexpr int kOtherFontIndex = 5;
// Room for a font name in the profile, its terminating zero included.
constexpr int kFontStringSize = 96;

QString fixedFontString(int index);
// The font of the documents: the custom font when fontIndex is above 4.
QString currentFontString(const APPDATA &app);
// Reads the attribute suffixes (".Italic", ".Bold" ...) back from the end of
// the name, so that a face name with a dot in it survives.
QFont fontFromFontString(const QString &fontString);
// Whole points, a dot, the family, then ".Italic", ".Strikeout", ".Underscore"
// and ".Bold" in that order as they apply.
QString fontStringFromFont(const QFont &font);
