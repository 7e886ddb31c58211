// The harness of the window's tests keeps its promises: what it changes of the
// process it puts back, trigger() runs only what the user could choose, and
// press() reaches the window as keys do.
#include "core/commandids.h"
#include "core/menu.h"
#include "core/settingspaths.h"
#include "support/editorfixture.h"

#include <QtTest>

class TestEditorFixture : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void putsBackSettingsAndStateHome_data();
    void putsBackSettingsAndStateHome();
    void keepsAHomeAcrossStarts();
    void triggerRunsWhatTheUserCanChoose_data();
    void triggerRunsWhatTheUserCanChoose();
    void triggerRefusesACommandWithoutAnItem();
    void pressReachesTheFocusedEditControl();

private:
    QString m_savedOverride = SettingsPaths::settingsDirOverride();
    QByteArray m_savedStateHome = qgetenv("XDG_STATE_HOME");
};

void TestEditorFixture::cleanup()
{
    SettingsPaths::setSettingsDirOverride(m_savedOverride);
    qputenv("XDG_STATE_HOME", m_savedStateHome);
}

void TestEditorFixture::putsBackSettingsAndStateHome_data()
{
    QTest::addColumn<bool>("stateHomeSet");
    QTest::newRow("XDG_STATE_HOME set") << true;
    QTest::newRow("XDG_STATE_HOME unset") << false;
}

void TestEditorFixture::putsBackSettingsAndStateHome()
{
    QFETCH(bool, stateHomeSet);
    QTemporaryDir before;
    const QString settings = before.filePath(QStringLiteral("settings"));
    const QByteArray state = QFile::encodeName(before.filePath(QStringLiteral("state")));
    SettingsPaths::setSettingsDirOverride(settings);
    if (stateHomeSet)
        qputenv("XDG_STATE_HOME", state);
    else
        qunsetenv("XDG_STATE_HOME");
    {
        EditorFixture f;
        QCOMPARE(SettingsPaths::settingsDirOverride(), f.settings.path());
        QCOMPARE(qgetenv("XDG_STATE_HOME"), QFile::encodeName(f.stateHome()));
        QVERIFY(f.stateHome().startsWith(f.settings.path()));
    }
    QCOMPARE(SettingsPaths::settingsDirOverride(), settings);
    QCOMPARE(qEnvironmentVariableIsSet("XDG_STATE_HOME"), stateHomeSet);
    if (stateHomeSet)
        QCOMPARE(qgetenv("XDG_STATE_HOME"), state);
}

// A window started later over a kept home finds what the first one saved there.
void TestEditorFixture::keepsAHomeAcrossStarts()
{
    QTemporaryDir home;
    const EditorFixture::Home kept{home.filePath(QStringLiteral("settings")),
                                   home.filePath(QStringLiteral("state"))};
    {
        EditorFixture first(kept);
        QCOMPARE(first.stateHome(), kept.state);
        QVERIFY(first.trigger(CmdOptionsWordWrap));
        QVERIFY(first.trigger(CmdOptionsSave));
    }
    EditorFixture later(kept, {}, EditorFixture::Start::Later);
    QVERIFY(!later.window);
    later.start();
    QVERIFY(!later.app().hwndMenu->isChecked(CmdOptionsWordWrap));
}

void TestEditorFixture::triggerRunsWhatTheUserCanChoose_data()
{
    QTest::addColumn<int>("greyed"); // 0: nothing greyed
    QTest::addColumn<bool>("runs");
    QTest::newRow("an item of an open menu") << 0 << true;
    QTest::newRow("the item greyed") << CmdStylesBold << false;
    QTest::newRow("its menu greyed") << CmdStylesMenu << false;
}

void TestEditorFixture::triggerRunsWhatTheUserCanChoose()
{
    QFETCH(int, greyed);
    QFETCH(bool, runs);
    EditorFixture f;
    int ran = 0;
    f.window->dispatcher().add(CmdStylesBold, [&ran](int) { ++ran; });
    if (greyed != 0)
        f.app().hwndMenu->setEnabled(greyed, false);
    QCOMPARE(f.trigger(CmdStylesBold), runs);
    QCOMPARE(ran, runs ? 1 : 0);
}

// Heading 7 has no menu item: the test that asks for one is told, and nothing runs.
void TestEditorFixture::triggerRefusesACommandWithoutAnItem()
{
    EditorFixture f;
    int ran = 0;
    f.window->dispatcher().add(CmdPageHeading7, [&ran](int) { ++ran; });
    QEXPECT_FAIL("", "a command without a menu item fails the test that triggers it", Continue);
    QVERIFY(!f.trigger(CmdPageHeading7));
    QCOMPARE(ran, 0);
}

// The window not yet shown is shown and made active, its edit control takes
// the keys: Ctrl+/ selects all, typed letters land in the text, a user's own
// key runs its command.
void TestEditorFixture::pressReachesTheFocusedEditControl()
{
    EditorFixture f;
    QVERIFY(!f.window->isVisible());
    f.setText("abc", 1, 1);
    f.press(QKeySequence(Qt::CTRL | Qt::Key_Slash));
    QVERIFY(f.window->isVisible());
    QCOMPARE(QApplication::focusWidget(), f.edit()->editorWidget());
    QCOMPARE(f.anchor(), 0);
    QCOMPARE(f.cursor(), 3);
    f.press(QKeySequence(Qt::Key_X, Qt::Key_Y));
    QCOMPARE(f.edit()->text(), QByteArray("xy"));

    f.bindUserHotkey(CmdPageHeading7);
    f.press(EditorFixture::userHotkey());
    QCOMPARE(f.edit()->text(), QByteArray("xy<H7></H7>"));
}

QTEST_MAIN(TestEditorFixture)
#include "tst_editorfixture.moc"
