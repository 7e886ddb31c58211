/*
 * Drives the ring of open documents through menu commands and direct calls, then checks which
 * document is current, how the documents are linked and what they are called. A RingFixture starts
 * with one untitled document, and the tests add, visit and close others from there. The ring holds
 * its documents twice, as an owned list and as prev and next links, and ringIsWhole checks that
 * both agree. Titles, word wrap, the current directory and the shell's navigation state are
 * checked as things that must follow each change of the current document.
 */
#include "core/commandids.h"
#include "core/menu.h"
#include "ring/ring.h"
#include "support/ringfixture.h"

#include <QPointer>
#include <QtTest>

// Each test builds its own RingFixture, so untitled and serial numbers start again at 1 and no
// test depends on the one before it. The exact numbers expected below rely on this.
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
    void ringNavigationFollowsTheRing();
    void failedOpenLeavesTheRingAlone();
    void closingInAnyOrderLeavesNoDanglingPointer_data();
    void closingInAnyOrderLeavesNoDanglingPointer();
    void documentsAreMadeInTheDocumentArea();
};

namespace {

// The ring as the routines keep it: one list in the order of the owned
// documents, links both ways, the anchors at its ends, current in it.
bool ringIsWhole(const Ring &ring)
{
    // With no documents left, all three pointers must be null; one that is still set would point
    // to a deleted document.
    const auto &owned = ring.documents();
    if (owned.empty())
        return !ring.current() && !ring.first() && !ring.last();
    if (ring.first() != owned.front().get() || ring.last() != owned.back().get())
        return false;
    bool currentFound = false;
    for (std::size_t i = 0; i < owned.size(); ++i) {
        const RINGFILE *doc = owned[i].get();
        // The links are not circular: the first document has no prev and the last no next.
        // Wrapping around is the work of the moves, which go through the anchors.
        const RINGFILE *prev = i > 0 ? owned[i - 1].get() : nullptr;
        const RINGFILE *next = i + 1 < owned.size() ? owned[i + 1].get() : nullptr;
        if (doc->prev != prev || doc->next != next || !doc->hwndEdit)
            return false;
        // A current pointer that matches none of the owned documents makes the ring invalid, even
        // if all links are right.
        currentFound = currentFound || doc == ring.current();
    }
    return currentFound;
}

// Follows the next links from the first anchor instead of reading the owned list, so the result
// shows the order a user moves through. It ends only because the last next is null.
QStringList ringTitles(const Ring &ring)
{
    QStringList titles;
    for (RINGFILE *doc = ring.first(); doc; doc = doc->next)
        titles << doc->title;
    return titles;
}

} // namespace

void TestRing::movesWrapAround()
{
    RingFixture f;                  // X: Untitled #1
    QVERIFY(f.trigger(CmdFileNew)); // Y
    QVERIFY(f.trigger(CmdFileNew)); // Z, current
    QCOMPARE(ringTitles(f.ring()),
             QStringList({"Vellix - Untitled #1", "Vellix - Untitled #2", "Vellix - Untitled #3"}));
    QCOMPARE(f.title(), QStringLiteral("Vellix - Untitled #3"));
    QVERIFY(f.trigger(CmdFileRingRight)); // Ring Right from the last wraps to the first
    QCOMPARE(f.ring().current(), f.ring().first());
    QCOMPARE(f.title(), QStringLiteral("Vellix - Untitled #1"));
    QVERIFY(f.trigger(CmdFileRingLeft)); // Ring Left from the first wraps to the last
    QCOMPARE(f.ring().current(), f.ring().last());
}

// Calls the moves directly instead of through the menu, so it is the functions themselves that
// must cope with a document that has no neighbours.
void TestRing::ringOfOneDoesNothing()
{
    RingFixture f;
    RINGFILE *only = f.ring().current();
    f.app().testMode = 1; // a move that does nothing does not leave test mode either
    ringRight(f.ring());
    ringLeft(f.ring());
    QCOMPARE(f.ring().current(), only);
    QCOMPARE(f.app().testMode, 1);
    // Put back before the fixture is torn down, so that closing down does not happen in test mode.
    f.app().testMode = 0;
}

// Starting from X, Y, Z, closing Y makes X current and leaves X, Z. Closing X, which has nothing
// to its left, makes Z current. The remaining documents keep their titles, so the gap in the
// numbers stays.
void TestRing::closingPicksTheLeftNeighbour()
{
    RingFixture f;
    QVERIFY(f.trigger(CmdFileNew));
    QVERIFY(f.trigger(CmdFileNew));
    QVERIFY(f.trigger(CmdFileRingLeft)); // Y current, between X and Z
    QVERIFY(f.trigger(CmdFileClose));
    QCOMPARE(f.ring().current()->title, QStringLiteral("Vellix - Untitled #1"));
    QCOMPARE(ringTitles(f.ring()), QStringList({"Vellix - Untitled #1", "Vellix - Untitled #3"}));
    QVERIFY(f.trigger(CmdFileClose)); // X is first and current: the last document follows
    QCOMPARE(f.ring().current()->title, QStringLiteral("Vellix - Untitled #3"));
    QVERIFY(f.ring().first() == f.ring().last());
    QVERIFY(f.ring().current()->prev == nullptr && f.ring().current()->next == nullptr);
}

void TestRing::copyNumbers()
{
    RingFixture f;
    const QString path = f.writeFile(QStringLiteral("page.html"), "<P>x</P>\n");
    for (int i = 0; i < 3; ++i)
        QVERIFY(openInNewDocument(f.ring(), path, f.owner(), Errors::Shown, NewDocument::Current));
    const QString base = QStringLiteral("Vellix - ") + path;
    // mid(1) skips the fixture's untitled document. The first copy of a file has no suffix; the
    // second gets :1 and the third :2.
    QCOMPARE(ringTitles(f.ring()).mid(1), QStringList({base, base + ":1", base + ":2"}));

    // switchToTitle takes the title without the program name in front and returns 0 when it finds
    // the document.
    QVERIFY(switchToTitle(f.ring(), path + ":1") == 0);
    QVERIFY(f.trigger(CmdFileClose));
    QVERIFY(openInNewDocument(f.ring(), path, f.owner(), Errors::Shown, NewDocument::Current));
    // With :1 closed, the plain copy and :2 remain. Filling the gap would give :1 and counting the
    // open copies would give a second :2, so the expected :3 rules out both.
    QCOMPARE(f.ring().current()->title, base + ":3");
}

// Closing number 2 does not free it: the next untitled document is number 3, and its serial is 3
// too.
void TestRing::untitledNumbersAreNotReused()
{
    RingFixture f;
    QVERIFY(f.trigger(CmdFileNew));
    QCOMPARE(f.ring().current()->number, 2);
    QVERIFY(f.trigger(CmdFileClose));
    QVERIFY(f.trigger(CmdFileNew));
    QCOMPARE(f.ring().current()->title, QStringLiteral("Vellix - Untitled #3"));
    QCOMPARE(f.ring().current()->serial, 3);
}

void TestRing::titleShowsTheFirst69Characters()
{
    RINGFILE *doc = nullptr;
    RingFixture f;
    doc = f.ring().current();
    // The name is 80 characters long, and the title keeps the slash and 68 letters, 69 in all.
    doc->fileName = QStringLiteral("/") + QString(79, QLatin1Char('a'));
    doc->number = 0;
    buildTitle(doc);
    QCOMPARE(doc->title, QStringLiteral("Vellix - /") + QString(68, QLatin1Char('a')));
    // The copy number is added after the name is cut, so it does not count towards the 69
    // characters and stays visible on long names. Number 0 adds no suffix.
    doc->number = 2;
    buildTitle(doc);
    QCOMPARE(doc->title, QStringLiteral("Vellix - /") + QString(68, QLatin1Char('a')) + ":2");
}

void TestRing::switchToTitleIgnoresCase()
{
    RingFixture f;
    QVERIFY(f.trigger(CmdFileNew));
    QCOMPARE(switchToTitle(f.ring(), QStringLiteral("untitled #1")), 0);
    QCOMPARE(f.ring().current(), f.ring().first());
    QCOMPARE(f.title(), QStringLiteral("Vellix - Untitled #1"));
    // A title that is not found returns 1 and leaves the current document as it was.
    QCOMPARE(switchToTitle(f.ring(), QStringLiteral("Untitled #9")), 1);
    QCOMPARE(f.ring().current(), f.ring().first());
}

// Word wrap belongs to each document, while the menu has a single check mark, so every move has to
// set the mark again from the document it arrives at.
void TestRing::wordWrapFollowsTheDocument()
{
    RingFixture f;
    QVERIFY(f.trigger(CmdOptionsWordWrap)); // X unwrapped
    QVERIFY(f.trigger(CmdFileNew));         // Y inherits X's state
    QVERIFY(!f.edit()->wordWrap());
    QVERIFY(f.trigger(CmdOptionsWordWrap)); // Y wrapped
    QVERIFY(f.trigger(CmdFileRingLeft));
    QVERIFY(!f.app().hwndMenu->isChecked(CmdOptionsWordWrap));
    QVERIFY(f.trigger(CmdFileRingRight));
    QVERIFY(f.app().hwndMenu->isChecked(CmdOptionsWordWrap));
}

// The current directory belongs to the whole process, so opening a document or moving to another
// one has to change it: to the file's folder, or to the start directory for a document without a
// file.
void TestRing::currentDirectoryFollowsTheDocument()
{
    RingFixture f;
    QDir(f.files.path()).mkdir(QStringLiteral("sub"));
    const QString path = f.writeFile(QStringLiteral("sub/a.html"), "a");
    QVERIFY(openInNewDocument(f.ring(), path, f.owner(), Errors::Shown, NewDocument::Current));
    QCOMPARE(QDir::currentPath(), QFileInfo(path).absolutePath());
    QVERIFY(f.trigger(CmdFileRingLeft)); // the untitled document: the start directory
    QCOMPARE(QDir::current(), QDir(f.app().startDir));
}

// The serial is used up before the open fails: the fixture's document took 1 and the failed one 2.
// With Errors::Quiet no prompt may appear either.
void TestRing::failedOpenLeavesTheRingAlone()
{
    RingFixture f;
    QVERIFY(!openInNewDocument(f.ring(), f.filePath(QStringLiteral("missing.html")), f.owner(), Errors::Quiet,
                               NewDocument::Current));
    QVERIFY(f.ring().first() == f.ring().last());
    QVERIFY(f.prompts.asked().isEmpty());
    QCOMPARE(f.ring().serial(), 2); // serial numbers are never reused
}

// Navigation is on only while there is another document to move to, so it must change both when
// the second document arrives and when it leaves.
void TestRing::ringNavigationFollowsTheRing()
{
    RingFixture f;
    QVERIFY(!f.shell.ringNavigation);
    QVERIFY(f.trigger(CmdFileNew));
    QVERIFY(f.shell.ringNavigation);
    QVERIFY(f.trigger(CmdFileClose));
    QVERIFY(!f.shell.ringNavigation);
}

// Each order must name 1 to 4 exactly once, because the test opens four documents and expects the
// last one named to be the only one left.
void TestRing::closingInAnyOrderLeavesNoDanglingPointer_data()
{
    QTest::addColumn<QList<int>>("order"); // documents by their untitled number
    QTest::addColumn<bool>("asCurrent");   // closed as the current document, else from elsewhere
    QTest::newRow("first to last, current") << QList<int>{1, 2, 3, 4} << true;
    QTest::newRow("last to first, current") << QList<int>{4, 3, 2, 1} << true;
    QTest::newRow("middle ones first, current") << QList<int>{2, 3, 1, 4} << true;
    QTest::newRow("first to last, from elsewhere") << QList<int>{1, 2, 3, 4} << false;
    QTest::newRow("last to first, from elsewhere") << QList<int>{4, 3, 2, 1} << false;
    QTest::newRow("alternating, from elsewhere") << QList<int>{3, 1, 4, 2} << false;
}

// Every document but the last leaves through removeFromRing, the last through
// Close file; after each the ring is whole and the document's edit control gone.
void TestRing::closingInAnyOrderLeavesNoDanglingPointer()
{
    QFETCH(QList<int>, order);
    QFETCH(bool, asCurrent);
    RingFixture f;
    for (int i = 0; i < 3; ++i)
        QVERIFY(f.trigger(CmdFileNew));
    QVERIFY(ringIsWhole(f.ring()));
    for (int k = 0; k < order.size(); ++k) {
        const QString title = untitledTitle(order[k]);
        RINGFILE *doc = nullptr;
        for (RINGFILE *d = f.ring().first(); d; d = d->next)
            if (d->title == title)
                doc = d;
        QVERIFY(doc);
        // A QPointer turns null when its object is destroyed, so it can still be tested after the
        // close. The doc pointer cannot be used from then on.
        const QPointer<EditControl> edit = doc->hwndEdit;
        // Closing the only remaining document must also end the program, which the shell counts in
        // endings. This case comes first so that order[k + 1] in the last branch stays within the
        // list.
        if (k + 1 == order.size()) {
            QCOMPARE(f.ring().current(), doc);
            QVERIFY(f.trigger(CmdFileClose));
            QCOMPARE(f.shell.endings, 1);
        } else if (asCurrent) {
            // mid(9) drops the nine characters of program name, dash and spaces that precede the
            // title proper.
            QCOMPARE(switchToTitle(f.ring(), title.mid(9)), 0);
            QVERIFY(f.trigger(CmdFileClose));
        } else {
            // To close a document from elsewhere, another one must be current. The next one in the
            // order is certain to be still open.
            if (f.ring().current() == doc)
                QCOMPARE(switchToTitle(f.ring(), untitledTitle(order[k + 1]).mid(9)), 0);
            removeFromRing(f.ring(), doc);
        }
        QVERIFY(edit.isNull());
        QVERIFY(ringIsWhole(f.ring()));
        // After the first pass k is 0 and 4 - 0 - 1 = 3 documents must remain; after the last,
        // none.
        QCOMPARE(ringCount(f.ring()), int(order.size()) - k - 1);
    }
    QVERIFY((f.ring().count() == 0));
}

// The shell must have adopted both edit controls, the fixture's first one as well as the new one.
// Their object names come from the serial, so the two are edit30001 and edit30002.
void TestRing::documentsAreMadeInTheDocumentArea()
{
    RingFixture f;
    QVERIFY(f.trigger(CmdFileNew));
    QCOMPARE(f.shell.adopted.size(), 2);
    for (RINGFILE *doc = f.ring().first(); doc; doc = doc->next) {
        QVERIFY(f.shell.adopted.contains(doc->hwndEdit));
        QCOMPARE(doc->hwndEdit->parentWidget(), f.shell.documentArea());
        QCOMPARE(doc->hwndEdit->objectName(), QStringLiteral("edit%1").arg(30000 + doc->serial));
    }
    QCOMPARE(f.ring().serial(), 2);
}

// The edit controls are widgets and need a full QApplication, so the main macro without a GUI
// would not do here.
QTEST_MAIN(TestRing)
#include "tst_ring.moc"
