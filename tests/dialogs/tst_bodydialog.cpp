#include "core/commandids.h"
#include "dialogs/bodydialog.h"
#include "dialogs/swatchgrid.h"
#include "support/editorfixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestBodyDialog : public QObject {
    Q_OBJECT

private slots:
    void buildsStartTag_data();
    void buildsStartTag();
    void startsWithPaletteColours();
    void wrapsSelection();
    void colourRowAndPaletteFollowEachOther();
    void clickedSwatchesPickColours();
    void lowercaseKeepsDigits();
    void findMakesBackgroundRelative();
};

// Each row gives the four colours as BGCOLOR, TEXT, LINK, VLINK, the order in which the tag writes
// them; used at the same index says whether that attribute appears.
void TestBodyDialog::buildsStartTag_data()
{
    QTest::addColumn<QString>("background");
    QTest::addColumn<QList<bool>>("used");
    QTest::addColumn<QList<uint>>("colours");
    QTest::addColumn<QString>("tag");

    const QList<uint> defaults{0xCCCCCC, 0x000000, 0x000080, 0x800080};
    QTest::newRow("nothing") << "" << QList<bool>{false, false, false, false} << defaults << "<BODY>\n";
    QTest::newRow("TEXT only, default colours")
        << "" << QList<bool>{false, true, false, false} << defaults << "<BODY TEXT=\"#000000\">\n";
    QTest::newRow("all four in order")
        << "" << QList<bool>{true, true, true, true} << defaults
        << "<BODY BGCOLOR=\"#CCCCCC\" TEXT=\"#000000\" LINK=\"#000080\" VLINK=\"#800080\">\n";
    // The numbers are 0xRRGGBB. 0x0000FF and 0xFF0000 mirror each other, so a builder that swapped
    // red and blue would exchange the two attributes' values.
    QTest::newRow("background first, six digits red first")
        << "img/Back.gif" << QList<bool>{true, false, false, true} << QList<uint>{0x0000FF, 0, 0, 0xFF0000}
        << "<BODY BACKGROUND=\"img/Back.gif\" BGCOLOR=\"#0000FF\" VLINK=\"#FF0000\">\n";
    QTest::newRow("unchecked colours left out whatever they hold")
        << "" << QList<bool>{false, false, true, false} << QList<uint>{0x123456, 0xABCDEF, 0x00FF00, 0x808000}
        << "<BODY LINK=\"#00FF00\">\n";
}

void TestBodyDialog::buildsStartTag()
{
    QFETCH(QString, background);
    QFETCH(QList<bool>, used);
    QFETCH(QList<uint>, colours);
    QFETCH(QString, tag);

    BodyFields f;
    f.background = background;
    for (int i = 0; i < BodyColourCount; ++i) {
        f.used[i] = used.at(i);
        f.colours[i] = colours.at(i);
    }
    QCOMPARE(bodyStartTag(f), tag);
}

// Reads the grid row by row into one line of six-digit colours. The mask drops the bits above the
// 24 colour bits, and the padding restores leading zeros: 0x000080 gives 80, then 000080.
static QString swatches(SwatchGrid *grid)
{
    QStringList colours;
    for (int r = 0; r < grid->rows(); ++r)
        for (int c = 0; c < grid->columns(); ++c)
            colours << QString::number(grid->colour(r, c) & 0xFFFFFF, 16).rightJustified(6, QLatin1Char('0'));
    return colours.join(QLatin1Char(' ')).toUpper();
}

void TestBodyDialog::startsWithPaletteColours()
{
    EditorFixture t;
    QStringList seen;
    t.prompts.answerDialog([&](QDialog *d) {
        auto *current = control<SwatchGrid>(d, "attributeColours");
        auto *palette = control<SwatchGrid>(d, "colourPalette");
        seen << swatches(current) << swatches(palette)
             << QStringLiteral("%1,%2").arg(current->selectedRow()).arg(current->selectedColumn())
             << QStringLiteral("%1,%2").arg(palette->selectedRow()).arg(palette->selectedColumn());
        for (const char *name : {"bgcolorAttribute", "textAttribute", "linkAttribute", "vlinkAttribute"})
            seen << QString::number(control<QCheckBox>(d, name)->isChecked());
        return int(QDialog::Rejected);
    });
    QVERIFY(t.trigger(CmdPageBody));
    QCOMPARE(t.prompts.asked().first().title, QStringLiteral("<Body... >"));
    const QString palette = QStringLiteral("000000 808080 CCCCCC FFFFFF FFFF00 808000 FF0000 800000 "
                                           "FF00FF 800080 0000FF 000080 00FFFF 008080 00FF00 008000");
    QCOMPARE(seen, (QStringList{"CCCCCC 000000 000080 800080", palette, "0,0", "0,2", "0", "0", "0", "0"}));
}

// The selection runs from 2 to 7, Page with its line break. The start tag and its own line break
// add 7 characters before it, so the ends move to 9 and 14 and still enclose the same text.
void TestBodyDialog::wrapsSelection()
{
    EditorFixture t;
    t.setText("a\nPage\nz", 7, 2);
    t.prompts.answerDialog([](QDialog *) { return int(QDialog::Accepted); });
    QVERIFY(t.trigger(CmdPageBody));
    QCOMPARE(t.edit()->text(), QByteArray("a\n<BODY>\nPage\n</BODY>\nz"));
    QCOMPARE(t.anchor(), 14);
    QCOMPARE(t.cursor(), 9);
}

// Arrow keys pick as a click does: down to TEXT shows black in the palette;
// going to red in the palette turns TEXT red.
void TestBodyDialog::colourRowAndPaletteFollowEachOther()
{
    EditorFixture t;
    t.setText("", 0, 0);
    QStringList seen;
    t.prompts.answerDialog([&](QDialog *d) {
        auto *current = control<SwatchGrid>(d, "attributeColours");
        auto *palette = control<SwatchGrid>(d, "colourPalette");
        QTest::keyClick(current, Qt::Key_Down);
        seen << QStringLiteral("%1,%2").arg(palette->selectedRow()).arg(palette->selectedColumn());
        // The palette has four columns, so from black at 0,0 one step down and two to the right
        // reach 1,2, the seventh colour, FF0000.
        QTest::keyClick(palette, Qt::Key_Down);
        QTest::keyClick(palette, Qt::Key_Right);
        QTest::keyClick(palette, Qt::Key_Right);
        seen << swatches(current);
        control<QCheckBox>(d, "textAttribute")->setChecked(true);
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageBody));
    QCOMPARE(seen, (QStringList{"0,0", "CCCCCC FF0000 000080 800080"}));
    QCOMPARE(t.edit()->text(), QByteArray("<BODY TEXT=\"#FF0000\">\n</BODY>\n"));
}

void TestBodyDialog::clickedSwatchesPickColours()
{
    EditorFixture t;
    t.setText("", 0, 0);
    QStringList seen;
    t.prompts.answerDialog([&](QDialog *d) {
        // Showing the dialog lays out its widgets; before that the grids need not have their final
        // size, and click points worked out from width() and height() could miss.
        d->show();
        auto *current = control<SwatchGrid>(d, "attributeColours");
        auto *palette = control<SwatchGrid>(d, "colourPalette");
        // Gives the middle of a cell in whole pixels: column 3 of 4 lies at 7/8 of the width.
        // Multiplying before dividing keeps the rounding below one pixel.
        const auto centre = [](SwatchGrid *g, int row, int column) {
            return QPoint((2 * column + 1) * g->width() / (2 * g->columns()),
                          (2 * row + 1) * g->height() / (2 * g->rows()));
        };
        // VLINK holds 800080, the tenth palette colour, so the palette must move to row 2, column
        // 1: 2 * 4 + 1 = 9, counted from zero.
        QTest::mouseClick(current, Qt::LeftButton, {}, centre(current, 3, 0)); // VLINK: purple
        seen << QStringLiteral("%1,%2").arg(palette->selectedRow()).arg(palette->selectedColumn());
        QTest::mouseClick(palette, Qt::LeftButton, {}, centre(palette, 3, 3)); // dark green
        control<QCheckBox>(d, "vlinkAttribute")->setChecked(true);
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageBody));
    QCOMPARE(seen, QStringList{QStringLiteral("2,1")});
    QCOMPARE(t.edit()->text(), QByteArray("<BODY VLINK=\"#008000\">\n</BODY>\n"));
}

// Lower case reaches the tag and attribute names and the P tag inside the selection, while quoted
// values and plain text keep their case. No line break comes before the end tag because the
// selection does not end with one.
void TestBodyDialog::lowercaseKeepsDigits()
{
    EditorFixture t;
    t.app().options.tagsLowercase = 1;
    t.setText("<P>Hi", 0, 5);
    t.prompts.answerDialog([](QDialog *d) {
        control<QLineEdit>(d, "backgroundGraphic")->setText(QStringLiteral("Back.GIF"));
        control<QCheckBox>(d, "bgcolorAttribute")->setChecked(true);
        control<QCheckBox>(d, "linkAttribute")->setChecked(true);
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageBody));
    QCOMPARE(
        t.edit()->text(),
        QByteArray("<body background=\"Back.GIF\" bgcolor=\"#CCCCCC\" link=\"#000080\">\n<p>Hi</body>\n"));
}

void TestBodyDialog::findMakesBackgroundRelative()
{
    EditorFixture t;
    t.ring().current()->fileName = QStringLiteral("/srv/www/a/index.html");
    t.prompts.answerFile(QStringLiteral("/srv/www/img/tile.gif"));
    QString field;
    t.prompts.answerDialog([&](QDialog *d) {
        // click() opens the file prompt while this callback is still running, so the path for
        // answerFile must already be in place; the prompt becomes the second entry in asked().
        control<QPushButton>(d, "findButton")->click();
        field = control<QLineEdit>(d, "backgroundGraphic")->text();
        return int(QDialog::Rejected);
    });
    QVERIFY(t.trigger(CmdPageBody));
    QCOMPARE(field, QStringLiteral("../img/tile.gif"));
    QCOMPARE(t.prompts.asked().at(1).title, QStringLiteral("Find File..."));
    QCOMPARE(t.prompts.lastFileDirectory, QStringLiteral("/srv/www/a"));
    QCOMPARE(t.prompts.lastFilePatterns, (QStringList{"*.GIF", "*.JPG"}));
}

QTEST_MAIN(TestBodyDialog)
#include "tst_bodydialog.moc"
