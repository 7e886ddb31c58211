#include "core/menu.h"
#include "ring/ring.h"
#include "support/editorfixture.h"

#include <QtTest>

class TestRing : public QObject {
    Q_OBJECT

private slots:
    void movesWrapAround();
    void ringOfOneDoesNothing();
    void closingPicksTheLeftNeighbour();
    void copyNumbers();
    void untitledNumbersAreNotReused();
    void titleShowsTheFirst69Characters();
    void switchToTitleIgnoresCase();
    void wordWrapFollowsTheDocument();
    void currentDirectoryFollowsTheDocument();
    void ringNavigationEnabledWithTwoDocuments();
    void failedOpenLeavesTheRingAlone();
    void onlyTheCurrentDocumentIsVisible();
};

namespace {

QStringList ringTitles(const APPDATA &app)
{
    QStringList titles;
    for (RINGFILE *doc = app.ringFirst; doc; doc = doc->next)
        titles << doc->title;
    return titles;
}

} // namespace

void TestRing::movesWrapAround()
{
    EditorFixture f;        // X: Untitled #1
    f.window->command(101); // Y
    f.window->command(101); // Z, current
    QCOMPARE(ringTitles(f.app()),
             QStringList({"Vellix - Untitled #1", "Vellix - Untitled #2", "Vellix - Untitled #3"}));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - Untitled #3"));
    f.window->command(110); // Ring Right from the last wraps to the first
    QCOMPARE(f.app().current, f.app().ringFirst);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - Untitled #1"));
    f.window->command(108); // Ring Left from the first wraps to the last
    QCOMPARE(f.app().current, f.app().ringLast);
    f.window->command(5);
    QCOMPARE(f.app().current->title, QStringLiteral("Vellix - Untitled #2"));
    f.window->command(6);
    QCOMPARE(f.app().current->title, QStringLiteral("Vellix - Untitled #3"));
}

void TestRing::ringOfOneDoesNothing()
{
    EditorFixture f;
    RINGFILE *only = f.app().current;
    f.app().testMode = 1; // a move that does nothing does not leave test mode either
    ringRight(f.app());
    ringLeft(f.app());
    QCOMPARE(f.app().current, only);
    QCOMPARE(f.app().testMode, 1);
    f.app().testMode = 0;
}

void TestRing::closingPicksTheLeftNeighbour()
{
    EditorFixture f;
    f.window->command(101);
    f.window->command(101);
    f.window->command(108); // Y current, between X and Z
    f.window->command(123);
    QCOMPARE(f.app().current->title, QStringLiteral("Vellix - Untitled #1"));
    QCOMPARE(ringTitles(f.app()), QStringList({"Vellix - Untitled #1", "Vellix - Untitled #3"}));
    f.window->command(123); // X is first and current: the last document follows
    QCOMPARE(f.app().current->title, QStringLiteral("Vellix - Untitled #3"));
    QVERIFY(f.app().ringFirst == f.app().ringLast);
    QVERIFY(f.app().current->prev == nullptr && f.app().current->next == nullptr);
}

void TestRing::copyNumbers()
{
    EditorFixture f;
    const QString path = f.writeFile(QStringLiteral("page.html"), "<P>x</P>\n");
    for (int i = 0; i < 3; ++i)
        QVERIFY(openInNewDocument(f.app(), path, f.window.get(), true, true));
    const QString base = QStringLiteral("Vellix - ") + path;
    QCOMPARE(ringTitles(f.app()).mid(1), QStringList({base, base + ":1", base + ":2"}));

    QVERIFY(switchToTitle(f.app(), path + ":1") == 0);
    f.window->command(123);
    QVERIFY(openInNewDocument(f.app(), path, f.window.get(), true, true));
    QCOMPARE(f.app().current->title, base + ":3");
}

void TestRing::untitledNumbersAreNotReused()
{
    EditorFixture f;
    f.window->command(101);
    QCOMPARE(f.app().current->number, 2);
    f.window->command(123);
    f.window->command(101);
    QCOMPARE(f.app().current->title, QStringLiteral("Vellix - Untitled #3"));
    QCOMPARE(f.app().current->serial, 3);
}

void TestRing::titleShowsTheFirst69Characters()
{
    RINGFILE *doc = nullptr;
    EditorFixture f;
    doc = f.app().current;
    doc->fileName = QStringLiteral("/") + QString(79, QLatin1Char('a'));
    doc->number = 0;
    buildTitle(doc);
    QCOMPARE(doc->title, QStringLiteral("Vellix - /") + QString(68, QLatin1Char('a')));
    doc->number = 2;
    buildTitle(doc);
    QCOMPARE(doc->title, QStringLiteral("Vellix - /") + QString(68, QLatin1Char('a')) + ":2");
}

void TestRing::switchToTitleIgnoresCase()
{
    EditorFixture f;
    f.window->command(101);
    QCOMPARE(switchToTitle(f.app(), QStringLiteral("untitled #1")), 0);
    QCOMPARE(f.app().current, f.app().ringFirst);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - Untitled #1"));
    QCOMPARE(switchToTitle(f.app(), QStringLiteral("Untitled #9")), 1);
    QCOMPARE(f.app().current, f.app().ringFirst);
}

void TestRing::wordWrapFollowsTheDocument()
{
    EditorFixture f;
    f.window->command(401); // X unwrapped
    f.window->command(101); // Y inherits X's state
    QVERIFY(!f.edit()->wordWrap());
    f.window->command(401); // Y wrapped
    f.window->command(108);
    QVERIFY(!f.app().hwndMenu->isChecked(401));
    f.window->command(110);
    QVERIFY(f.app().hwndMenu->isChecked(401));
}

void TestRing::currentDirectoryFollowsTheDocument()
{
    EditorFixture f;
    QDir(f.files.path()).mkdir(QStringLiteral("sub"));
    const QString path = f.writeFile(QStringLiteral("sub/a.html"), "a");
    QVERIFY(openInNewDocument(f.app(), path, f.window.get(), true, true));
    QCOMPARE(QDir::currentPath(), QFileInfo(path).absolutePath());
    f.window->command(108); // the untitled document: the start directory
    QCOMPARE(QDir::current(), QDir(f.app().startDir));
}

void TestRing::ringNavigationEnabledWithTwoDocuments()
{
    EditorFixture f;
    Menu *menu = f.app().hwndMenu;
    QVERIFY(!menu->isEnabled(108));
    f.window->command(101);
    QVERIFY(menu->isEnabled(108) && menu->isEnabled(110));
    f.window->command(123);
    QVERIFY(!menu->isEnabled(108) && !menu->isEnabled(110));
}

void TestRing::failedOpenLeavesTheRingAlone()
{
    EditorFixture f;
    QVERIFY(
        !openInNewDocument(f.app(), f.filePath(QStringLiteral("missing.html")), f.window.get(), false, true));
    QVERIFY(f.app().ringFirst == f.app().ringLast);
    QVERIFY(f.prompts.asked().isEmpty());
    QCOMPARE(f.app().ringSerial, 2); // serial numbers are never reused
}

void TestRing::onlyTheCurrentDocumentIsVisible()
{
    EditorFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    const QString path = f.writeFile(QStringLiteral("bg.html"), "background");
    RINGFILE *background = openInNewDocument(f.app(), path, f.window.get(), true, false);
    QVERIFY(background);
    QVERIFY(f.app().current != background);
    QVERIFY(f.edit()->isVisible());
    QVERIFY(!background->hwndEdit->isVisible());
    f.window->command(110);
    QVERIFY(background->hwndEdit->isVisible());
    QVERIFY(!f.app().ringFirst->hwndEdit->isVisible());
}

QTEST_MAIN(TestRing)
#include "tst_ring.moc"
