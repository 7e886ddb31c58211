/*
 * Checks the conversion between a QFont and the text form "points.family.attributes", in each
 * direction alone and then there and back. The one-way tests pin the exact text and the exact font
 * fields, so a mistake made alike in both directions still shows up. The last test pins the font
 * strings that belong to the indexes 0 to 4.
 */
#include "core/fontstring.h"

#include <QFontDatabase>
#include <QtTest>

class TestFontString : public QObject {
    Q_OBJECT

private slots:
    void fromFont_data();
    void fromFont();
    void toFont_data();
    void toFont();
    void bothWays_data();
    void bothWays();
    void fixedFonts_data();
    void fixedFonts();
};

namespace {

// The flags come in the order italic, bold, underline, strikeOut, which differs from the order in
// the font string: Italic, Strikeout, Underscore, Bold. Check the position of each flag when
// adding a row.
QFont makeFont(const QString &family, int points, bool italic, bool bold, bool underline, bool strikeOut)
{
    QFont font(family);
    font.setPointSize(points);
    font.setItalic(italic);
    font.setBold(bold);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

} // namespace

void TestFontString::fromFont_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("fontString");
    QTest::newRow("plain") << makeFont("DejaVu Sans", 10, false, false, false, false) << "10.DejaVu Sans";
    QTest::newRow("bold italic 12-point Courier, Italic first")
        << makeFont("Courier", 12, true, true, false, false) << "12.Courier.Italic.Bold";
    QTest::newRow("every attribute, in order") << makeFont("DejaVu Serif", 9, true, true, true, true)
                                               << "9.DejaVu Serif.Italic.Strikeout.Underscore.Bold";
    QTest::newRow("underscore and strikeout")
        << makeFont("Mono", 14, false, false, true, true) << "14.Mono.Strikeout.Underscore";
    QFont half = makeFont("DejaVu Sans", 10, false, false, false, false);
    // 10.5 points must be written as 10: the fraction is dropped, not rounded up to 11.
    half.setPointSizeF(10.5);
    QTest::newRow("whole points") << half << "10.DejaVu Sans";
    // 95 characters at most; the family gives way so that the attributes read back.
    const QString longFamily(120, QLatin1Char('F'));
    // "12." takes 3 characters and ".Italic.Bold" takes 12, so 95 - 3 - 12 leaves 80 of the 120
    // letters for the family. Cutting the end of the whole string instead would lose the
    // attributes.
    QTest::newRow("a long family name") << makeFont(longFamily, 12, true, true, false, false)
                                        << "12." + longFamily.left(95 - 3 - 12) + ".Italic.Bold";
}

void TestFontString::fromFont()
{
    QFETCH(QFont, font);
    QFETCH(QString, fontString);
    QCOMPARE(fontStringFromFont(font), fontString);
}

void TestFontString::toFont_data()
{
    QTest::addColumn<QString>("fontString");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("strikeOut");
    QTest::newRow("plain") << "11.DejaVu Sans"
                           << "DejaVu Sans" << 11 << false << false << false << false;
    QTest::newRow("italic bold") << "12.DejaVu Sans Mono.Italic.Bold"
                                 << "DejaVu Sans Mono" << 12 << true << true << false << false;
    // Outline must be recognised as a suffix although no font field changes; otherwise it would
    // stay in the family name as "DejaVu Serif.Outline".
    QTest::newRow("outline is read and has no effect")
        << "8.DejaVu Serif.Outline.Underscore"
        << "DejaVu Serif" << 8 << false << false << true << false;
    QTest::newRow("suffixes in any case") << "10.Foo.BOLD.strikeout"
                                          << "Foo" << 10 << false << true << false << true;
    // Splitting at every dot would break this face name. Only known attribute words at the end are
    // taken off, so Bold goes and "Font 1.5" stays whole.
    QTest::newRow("a dot in the face name") << "10.Font 1.5.Bold"
                                            << "Font 1.5" << 10 << false << true << false << false;
    // An old face name is replaced on reading: Helv gives the family Sans Serif.
    QTest::newRow("classic face") << "10.Helv"
                                  << "Sans Serif" << 10 << false << false << false << false;
    // A size that is no number falls back to 10 points, and the family after the dot is still
    // used.
    QTest::newRow("no points") << "x.Foo"
                               << "Foo" << 10 << false << false << false << false;
}

void TestFontString::toFont()
{
    QFETCH(QString, fontString);
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(bool, italic);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    QFETCH(bool, strikeOut);
    const QFont font = fontFromFontString(fontString);
    // family() returns the name that was requested, not the font the system finds for it, so the
    // comparison doesn't depend on the installed fonts.
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pointSize(), points);
    QCOMPARE(font.italic(), italic);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.underline(), underline);
    QCOMPARE(font.strikeOut(), strikeOut);
}

void TestFontString::bothWays_data()
{
    QTest::addColumn<QFont>("font");
    QTest::newRow("installed sans") << makeFont("DejaVu Sans", 13, false, true, false, false);
    QTest::newRow("italic underscored") << makeFont("DejaVu Sans Mono", 9, true, false, true, false);
    QTest::newRow("all four") << makeFont("DejaVu Serif", 20, true, true, true, true);
}

// A font written to the profile and read back is the font that was chosen.
void TestFontString::bothWays()
{
    QFETCH(QFont, font);
    const QFont back = fontFromFontString(fontStringFromFont(font));
    QCOMPARE(back.family(), font.family());
    QCOMPARE(back.pointSize(), font.pointSize());
    QCOMPARE(back.italic(), font.italic());
    QCOMPARE(back.bold(), font.bold());
    QCOMPARE(back.underline(), font.underline());
    QCOMPARE(back.strikeOut(), font.strikeOut());
    // Writing the font a second time must give the same string, so repeated loading and saving
    // doesn't change the stored value.
    QCOMPARE(fontStringFromFont(back), fontStringFromFont(font));
}

void TestFontString::fixedFonts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("fontString");
    QTest::newRow("0") << 0 << "10.System Proportional";
    QTest::newRow("1") << 1 << "10.System Monospaced";
    QTest::newRow("2") << 2 << "10.Helv";
    QTest::newRow("3") << 3 << "10.Tms Rmn";
    QTest::newRow("4") << 4 << "10.Courier";
}

void TestFontString::fixedFonts()
{
    QFETCH(int, index);
    QFETCH(QString, fontString);
    QCOMPARE(fixedFontString(index), fontString);
}

QTEST_MAIN(TestFontString)
#include "tst_fontstring.moc"
