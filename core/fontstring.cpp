/*
 * Translates between font names such as "10.Helv.Bold" and QFont objects. A choice index first
 * becomes a name, from the fixed table or from the custom string in APPDATA. Parsing a name splits
 * off the points in front and the attributes behind, then maps what is left to a family. Parts
 * that cannot be read fall back to 10 points and Helv instead of failing.
 */
#include "core/fontstring.h"

#include "core/appdata.h"

#include <QFontInfo>

namespace {

const char *const kFixedFonts[kFixedFontCount] = {
    "10.System Proportional", "10.System Monospaced", "10.Helv", "10.Tms Rmn", "10.Courier",
};

// The classic face names stand for the fontconfig families of the same kind.
QString familyFor(const QString &face, QFont::StyleHint *hint)
{
    // Trimming and lower case serve the comparison alone; an unlisted face is returned as it came.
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
    // A custom index with an empty string falls through to fixedFontString, where 5 is out of
    // range and so gives "10.Helv".
    if (app.fontIndex >= kFixedFontCount && !app.fontString.isEmpty())
        return app.fontString;
    return fixedFontString(app.fontIndex);
}

QFont fontFromFontString(const QString &fontString)
{
    // Without a dot the whole string is tried as the size, since left(-1) returns all of it: "12"
    // gives 12 points in Helv, "Courier" gives 10 points in Helv.
    const int dot = fontString.indexOf(QLatin1Char('.'));
    bool ok = false;
    int points = fontString.left(dot).toInt(&ok);
    if (!ok || points <= 0 || points > 400)
        points = 10;
    QString face = dot < 0 ? QString() : fontString.mid(dot + 1);
    bool italic = false;
    bool bold = false;
    bool underline = false;
    bool strikeOut = false;
    // Works from the back and stops at the first part that is no attribute: "Foo.5.Bold" loses
    // ".Bold", then "5" ends the loop and the face stays "Foo.5".
    for (int last = face.lastIndexOf(QLatin1Char('.')); last >= 0;
         last = face.lastIndexOf(QLatin1Char('.'))) {
        const QString attribute = face.mid(last + 1).toLower();
        if (attribute == QLatin1String("bold"))
            bold = true;
        else if (attribute == QLatin1String("italic"))
            italic = true;
        else if (attribute == QLatin1String("underscore"))
            underline = true;
        else if (attribute == QLatin1String("strikeout"))
            strikeOut = true;
        else if (attribute != QLatin1String("outline")) // Qt draws no outline fonts
            break;
        face.truncate(last);
    }
    if (face.trimmed().isEmpty())
        face = QStringLiteral("Helv");
    QFont::StyleHint hint = QFont::AnyStyle;
    QFont font(familyFor(face, &hint));
    font.setStyleHint(hint);
    font.setPointSize(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

QString fontStringFromFont(const QFont &font)
{
    // Fractions are dropped: 10.5 points are written as 10.
    int points = int(font.pointSizeF());
    if (points <= 0) // a font sized in pixels
        points = QFontInfo(font).pointSize();
    QString suffixes;
    if (font.italic())
        suffixes += QLatin1String(".Italic");
    if (font.strikeOut())
        suffixes += QLatin1String(".Strikeout");
    if (font.underline())
        suffixes += QLatin1String(".Underscore");
    if (font.bold())
        suffixes += QLatin1String(".Bold");
    // A long family name gives way, so that the attributes still read back.
    const QString size = QString::number(points) + QLatin1Char('.');
    // The 1 is for the terminating zero. With "10." and ".Bold" the family gets 96 - 1 - 3 - 5 =
    // 87 characters.
    const int room = kFontStringSize - 1 - int(size.size()) - int(suffixes.size());
    return size + font.family().left(qMax(0, room)) + suffixes;
}
