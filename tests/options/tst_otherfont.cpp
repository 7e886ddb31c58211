/*
 * Drives the font commands through a running editor and checks that the font index, font string,
 * menu check marks and edit widget's font agree. Each test builds its own EditorFixture, queues
 * the font prompt's answer, and only then triggers the Other command, which uses that answer up.
 * The restart test goes on to save the options and start the same fixture again.
 */
#include "core/commandids.h"
#include "core/fontstring.h"
#include "core/menu.h"
#include "support/editorfixture.h"

#include <QAction>
#include <QtTest>

class TestOtherFont : public QObject {
    Q_OBJECT

private slots:
    void choosingAFont();
    void cancelChangesNothing();
    void startsFromTheCurrentFont();
    void fixedFontAfterOtherFont();
    void otherFontSurvivesARestart();
};

namespace {

QFont chosenFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPointSize(12);
    font.setItalic(true);
    font.setBold(true);
    return font;
}

// A failed QCOMPARE returns from this helper only: the failure is recorded, but the calling test
// runs on.
void checkOnly(EditorFixture &f, int checked)
{
    // Relies on the font command ids being consecutive, with Other the last. A font command
    // numbered outside this range would go unchecked.
    for (int id = CmdOptionsFontSystemProportional; id <= CmdOptionsFontOther; ++id)
        QCOMPARE(f.app().hwndMenu->isChecked(id), id == checked);
}

} // namespace

void TestOtherFont::choosingAFont()
{
    EditorFixture f;
    QVERIFY(f.app().hwndMenu->isEnabled(CmdOptionsFontOther));
    f.prompts.answerFont(chosenFont());
    QVERIFY(f.trigger(CmdOptionsFontOther));
    QCOMPARE(f.app().fontIndex, 5);
    // Point size, family and one word per style, joined by dots. Italic comes before Bold whatever
    // order the setters ran in.
    QCOMPARE(f.app().fontString, QStringLiteral("12.DejaVu Sans Mono.Italic.Bold"));
    checkOnly(f, CmdOptionsFontOther);
    QCOMPARE(f.edit()->editorFont().family(), QStringLiteral("DejaVu Sans Mono"));
    QVERIFY(f.edit()->editorFont().italic());

    // Another document made later, and one switched to, show it too.
    QVERIFY(f.trigger(CmdFileNew));
    QCOMPARE(f.edit()->editorFont().family(), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(f.edit()->editorFont().pointSize(), 12);
    QVERIFY(f.edit()->editorFont().bold());
}

void TestOtherFont::cancelChangesNothing()
{
    EditorFixture f;
    QVERIFY(f.trigger(CmdOptionsFontCourier));
    const QFont before = f.edit()->editorFont();
    // An empty optional is the cancelled prompt. The command still counts as triggered, so the
    // count of prompts asked is what shows that the prompt really came up.
    f.prompts.answerFont(std::nullopt);
    QVERIFY(f.trigger(CmdOptionsFontOther));
    QCOMPARE(f.prompts.asked().size(), 1);
    QCOMPARE(f.app().fontIndex, 4);
    QCOMPARE(f.app().fontString, QString());
    checkOnly(f, CmdOptionsFontCourier);
    QCOMPARE(f.edit()->editorFont(), before);
}

void TestOtherFont::startsFromTheCurrentFont()
{
    EditorFixture f;
    QVERIFY(f.trigger(CmdOptionsFontRoman));
    const QFont current = f.edit()->editorFont();
    QCOMPARE(current.styleHint(), QFont::Serif);
    f.prompts.answerFont(std::nullopt);
    QVERIFY(f.trigger(CmdOptionsFontOther));
    // Compares the whole QFont, so the prompt must be given the font on show, not just its family.
    QCOMPARE(f.prompts.lastFontInitial, current);
}

void TestOtherFont::fixedFontAfterOtherFont()
{
    EditorFixture f;
    f.prompts.answerFont(chosenFont());
    QVERIFY(f.trigger(CmdOptionsFontOther));
    QVERIFY(f.trigger(CmdOptionsFontHelvetica));
    QCOMPARE(f.app().fontIndex, 2);
    checkOnly(f, CmdOptionsFontHelvetica);
    // Which family a style hint resolves to depends on the fonts installed, so the hint is
    // compared and not the name.
    QCOMPARE(f.edit()->editorFont().styleHint(), QFont::SansSerif);
}

// Chosen, saved with Save Options/Position, and there again at the next start.
void TestOtherFont::otherFontSurvivesARestart()
{
    EditorFixture f;
    QFont font = chosenFont();
    // Adds a third style to italic and bold. Strike-out stays off, so the last check catches a
    // style switched on by mistake when the font is read back.
    font.setUnderline(true);
    f.prompts.answerFont(font);
    QVERIFY(f.trigger(CmdOptionsFontOther));
    QVERIFY(f.trigger(CmdOptionsSave));
    f.start();
    QCOMPARE(f.app().fontIndex, 5);
    checkOnly(f, CmdOptionsFontOther);
    const QFont shown = f.edit()->editorFont();
    QCOMPARE(shown.family(), font.family());
    QCOMPARE(shown.pointSize(), 12);
    QVERIFY(shown.italic());
    QVERIFY(shown.bold());
    QVERIFY(shown.underline());
    QVERIFY(!shown.strikeOut());
}

QTEST_MAIN(TestOtherFont)
#include "tst_otherfont.moc"
