#include "core/fontstring.h"

#include "core/appdata.h"

#include <QStringList>

namespace {

const char *const kFixedFonts[kFixedFontCount] = {
    "10.System Proportional", "10.System Monospaced", "10.Helv", "10.Tms Rmn", "10.Courier",
};

// The classic face names stand for the fontconfig families of the same kind.
QString familyFor(const QString &face, QFont::StyleHint *hint)
{
    const QString f = face.trimmed().toLower();
    if (f == QLatin1String("system proportional") || f == QLatin1String("helv") ||
        f == QLatin1String("helvetica")) {
        *hint = QFont::SansSerif;
        return QStringLiteral("Sans Serif");
    }
    if (f == QLatin1String("system monospaced") || f == QLatin1String("courier")) {
        *hint = QFont::Monospace;
        return QStringLiteral("Monospace");
    }
    if (f == QLatin1String("tms rmn") || f == QLatin1String("times new roman")) {
        *hint = QFont::Serif;
        return QStringLiteral("Serif");
    }
    *hint = QFont::AnyStyle;
    return face;
}

} // namespace

QString fixedFontString(int index)
{
    if (index < 0 || index >= kFixedFontCount)
        index = 2;
    return QString::fromLatin1(kFixedFonts[index]);
}

QString currentFontString(const APPDATA &app)
{
    if (app.fontIndex >= kFixedFontCount && !app.fontString.isEmpty())
        return app.fontString;
    return fixedFontString(app.fontIndex);
}

QFont fontFromFontString(const QString &fontString)
{
    QStringList parts = fontString.split(QLatin1Char('.'));
    bool ok = false;
    int points = parts.value(0).toInt(&ok);
    if (!ok || points <= 0 || points > 400)
        points = 10;
    QFont::StyleHint hint = QFont::AnyStyle;
    QFont font(familyFor(parts.value(1, QStringLiteral("Helv")), &hint));
    font.setStyleHint(hint);
    font.setPointSize(points);
    for (int i = 2; i < parts.size(); ++i) {
        const QString attribute = parts.at(i).toLower();
        if (attribute == QLatin1String("bold"))
            font.setBold(true);
        else if (attribute == QLatin1String("italic"))
            font.setItalic(true);
        else if (attribute == QLatin1String("underscore"))
            font.setUnderline(true);
        else if (attribute == QLatin1String("strikeout"))
            font.setStrikeOut(true);
    }
    return font;
}
