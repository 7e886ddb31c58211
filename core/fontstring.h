// The editor fonts as font names of the form "10.Helv" (points, a dot, the
// face, attributes): the five fixed choices and the custom one APPDATA keeps.
#pragma once

#include <QFont>
#include <QString>

struct APPDATA;

constexpr int kFixedFontCount = 5;

QString fixedFontString(int index);
// The font of the documents: the custom font when fontIndex is above 4.
QString currentFontString(const APPDATA &app);
QFont fontFromFontString(const QString &fontString);
