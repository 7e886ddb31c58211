// The editor fonts: five fixed choices and one chosen in the font dialog, kept
// as font names of the form "10.Helv" (points, a dot, the face, attributes).
#pragma once

#include <QFont>
#include <QString>

class EditControl;
struct APPDATA;

constexpr int kFixedFontCount = 5;

QString fixedFontString(int index);
// The font of the documents: the custom font when fontIndex is above 4.
QString currentFontString(const APPDATA &app);
QFont fontFromFontString(const QString &fontString);
void applyEditorFont(const APPDATA &app, EditControl *edit);
// Commands 403 to 407: move the check mark and give the current document the font.
void chooseFixedFont(APPDATA &app, int commandId);
