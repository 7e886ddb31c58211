// Test mode end to end: a real main window with the real viewer, headless.
#include "core/commandids.h"
#include "core/menu.h"
#include "print/pdfprintersource.h"
#include "ring/ring.h"
#include "ring/safefilewriter.h"
#include "support/editorfixture.h"
#include "support/webwindowfixture.h"
#include "testmode/viewtempcopy.h"
#include "testmode/web/viewerenvironment.h"
#include "testmode/web/webviewer.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>
#include <QtTest>
#include <QtWebEngineCore/qtwebenginecoreversion.h>

#include <cerrno>
#include <memory>

// Limit for the waits that depend on the engine: loads, scripts, prints and renderer processes. A
// QTRY_VERIFY without this argument falls back on Qt Test's own default instead.
static constexpr int kTimeout = kEngineTimeout;

// The document most tests show. Its ids are what click() and follow() take, so renaming one breaks
// the tests that use it. Ten line ends make eleven lines in the editor, which the position line
// test counts on, and the margin of 3000px puts "part" far below the window, so that jumping to it
// has to scroll.
static const char kPageA[] =
    "<html><head><title>Page A</title></head><body>\n"
    "<p id=\"text\">A text</p><p><img id=\"dot\" src=\"images/dot.gif\" alt=\"dot\"></p>\n"
    "<p><a id=\"b\" href=\"sub/b.htm#top\">B</a></p>\n"
    "<p><a id=\"web\" href=\"http://www.example.com/\">Web</a></p>\n"
    "<p><a id=\"missing\" href=\"missing.htm\">Missing</a>"
    " <a id=\"remote\" href=\"file://server/site/x.htm\">Remote</a></p>\n"
    "<p><a id=\"folder\" href=\"sub/\">A folder</a></p>\n"
    "<p><a id=\"spaced\" href=\"my%20page.htm\">Spaced</a></p>\n"
    "<p><a id=\"self\" href=\"#part\">Down</a></p>\n"
    "<p id=\"part\" style=\"margin-top: 3000px\">Part</p>\n"
    "</body></html>\n";
// The target of Page A's link b, one folder down. The id "top" answers the link's fragment, and
// the link back goes through "../", so it works only when the page is shown from within sub.
static const char kPageB[] =
    "<html><head><title>Page B</title></head><body>"
    "<p id=\"top\">B text</p><p><a id=\"a\" href=\"../a.htm\">A</a></p></body></html>\n";
static const char kSpacedPage[] = "<html><head><title>Spaced</title></head><body>Spaced text</body></html>\n";

// The system without a default printer.
class NoPrinterSource : public PrinterSource {
public:
    [[nodiscard]] std::unique_ptr<QPrinter> printer() const override { return nullptr; }
};

// A main window with the real viewer, on a small site in a temporary directory: a.htm with a
// picture and links, sub/b.htm, "my page.htm". The current directory is the site's.
struct TestModeFixture : WebWindowFixture {
    // The size matters to linkTextOnStatusLine(), which moves the pointer to (800, 500) and needs
    // that point to be in the window and clear of the links.
    TestModeFixture() : WebWindowFixture(kPageA, kPageB, QSize(900, 700))
    {
        // With this file the top folder holds exactly "a.htm" and "my page.htm". Tests compare the
        // folder's listing with these two names to show that nothing was left behind, so another
        // file here means changing those lists.
        writeFile(QStringLiteral("my page.htm"), kSpacedPage);
    }

    // Null outside test mode, since the window has a viewer only while testing. Each entry makes a
    // new one, so don't keep the pointer across a CmdTest.
    WebViewer *viewer() { return qobject_cast<WebViewer *>(window->testMode().viewer()); }
    // The engine's view is looked up as a child of the viewer. evaluate() and what builds on it
    // use the result unchecked, so they may be called only while testing.
    QWebEngineView *view() { return viewer() ? viewer()->findChild<QWebEngineView *>() : nullptr; }

    // Test!, and whether the viewer reported the load, successful or not.
    bool enter()
    {
        // The viewer exists only after the command has run, so the spy cannot be set up earlier.
        // This relies on the load report coming later, from the event loop: a viewer that reported
        // from within the command would make the wait run out. That goes for failed loads too.
        if (!trigger(CmdTest) || !viewer())
            return false;
        QSignalSpy loaded(viewer(), &Viewer::loadFinished);
        return loaded.wait(kTimeout);
    }

    QVariant evaluate(const QString &script) { return WebWindowFixture::evaluate(view()->page(), script); }
    QString pageText() { return evaluate(QStringLiteral("document.body.innerText")).toString(); }
    void click(const QString &id)
    {
        // The id goes into the script as it is, between single quotes, so it must not contain one.
        evaluate(QStringLiteral("document.getElementById('%1').click()").arg(id));
    }
    // Clicks a link and waits for the load it starts.
    bool follow(const QString &id)
    {
        // The spy is in place before the click, because the report may already arrive while the
        // click's script is being evaluated. For the same reason the wait looks at the count:
        // QSignalSpy::wait() would ask for one more signal and miss that one.
        QSignalSpy loaded(viewer(), &Viewer::loadFinished);
        click(id);
        return QTest::qWaitFor([&loaded] { return loaded.count() > 0; }, kTimeout);
    }
    void ticks(int count)
    {
        // Calls the window's timer step directly, so a message that lasts 30 ticks can be run down
        // without waiting in real time.
        for (int i = 0; i < count; ++i)
            window->tick();
    }
};

// A copy as an editor that was killed in test mode leaves it: the file, and its record with no
// writer alive.
static void leaveRecordedCopy(const QString &copy, const QByteArray &text)
{
    // QVERIFY in a helper only returns from the helper. The calling test goes on, though it is
    // already marked as failed.
    QFile file(copy);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    StateRecord::Fields fields;
    fields.insert("path", copy.toUtf8());
    // The stamp is taken once the file is closed, so it describes the finished file. A later
    // rewrite no longer matches it, and that is what the "changed leftover" case is built on.
    FileStamp::ofEntry(copy).addTo(fields);
    StateRecord record;
    QVERIFY(record.create(ViewTempCopy::recordFolder(), fields));
}

// The menu as the states of test mode leave it, as a line of text to compare.
static QString menuState(TestModeFixture &f)
{
    auto on = [&f](int id) { return f.menu()->isEnabled(id) ? "on" : "off"; };
    // Two flags tell three cases apart: all twelve on gives "on", none gives "off", and a mixture
    // gives "some". With only CmdFileSave greyed, for example, groups is false and anyGroup true,
    // so a half greyed menu cannot pass for either state.
    bool groups = true;
    bool anyGroup = false;
    for (int id : {CmdFileNew, CmdFileOpen, CmdFileSave, CmdFileSaveAs, CmdFileSaveAll, CmdFileSaveAscii,
                   CmdFileClose, CmdEditMenu, CmdSearchMenu, CmdOptionsMenu, CmdPageMenu, CmdStylesMenu}) {
        groups = groups && f.menu()->isEnabled(id);
        anyGroup = anyGroup || f.menu()->isEnabled(id);
    }
    // The numbers are only labels in the text: 700 stands before the state of CmdTest, 109 before
    // the ring list and 107 before Print. The arguments go in with a single arg() call, so nothing
    // in the item's text can be taken for a place marker.
    return QStringLiteral("%1 700:%2 109:%3 107:%4 ring:%5 exit:%6 groups:%7")
        .arg(f.menu()->itemText(CmdTest), on(CmdTest), on(CmdFileRingList), on(CmdFilePrint),
             on(CmdFileRingLeft), on(CmdFileExit),
             groups     ? QStringLiteral("on")
             : anyGroup ? QStringLiteral("some")
                        : QStringLiteral("off"));
}

class TestTestMode : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void entersAndLeavesNamedDocument();
    void entersAndLeavesUntitledDocument_data();
    void entersAndLeavesUntitledDocument();
    void showsUnsavedTextKeepingChangedState_data();
    void showsUnsavedTextKeepingChangedState();
    void copyInTheDocumentsEncoding();
    void readsDisplaySettingsOnEntering_data();
    void readsDisplaySettingsOnEntering();
    void layoutAndTimerWhileTesting();

    void menuFollowsTheStates();
    void keyboardWorksOnFirstEntry();
    void greyedMenusKeepTheirHotkeysOff();

    void refusedLinks_data();
    void refusedLinks();
    void followLinksOption_data();
    void followLinksOption();
    void formsAndScriptsGoWhereLinksWould_data();
    void formsAndScriptsGoWhereLinksWould();
    void lastFollowedFileOnLeaving_data();
    void lastFollowedFileOnLeaving();
    void titleOfFollowedFile_data();
    void titleOfFollowedFile();
    void linkToFileTheViewerCannotShow_data();
    void linkToFileTheViewerCannotShow();
    void ringDocumentShownFromItsBuffer();
    void linkWithinNamedDocument();
    void linkWithinUntitledDocument();
    void linkTextOnStatusLine_data();
    void linkTextOnStatusLine();
    void linkTextWrittenOnlyWhenItChanges();
    void linkOfMegabytesShownInPart();

    void neverWritesOverOthersFiles_data();
    void neverWritesOverOthersFiles();
    void copyLeftByAnEditorThatIsGoneIsReplaced();
    void failedCopyShowsAsFailedLoad();
    void leavesBeforeEnding_data();
    void leavesBeforeEnding();
    void pageThatNeverEndsCanBeLeft_data();
    void pageThatNeverEndsCanBeLeft();

    void printing_data();
    void printing();
    void printDisabledOutsideShownPage();
    void versionLineNamesTheEngine();
    void ringListNamesTheShownPage();
};

void TestTestMode::cleanup()
{
    // Runs after each test and each data row, failed ones included. The table of system calls is
    // shared by the whole process, so the failing write that failedCopyShowsAsFailedLoad() puts in
    // would otherwise break the copies of the tests after it.
    SafeFileWriter::systemCalls() = SafeFileWriter::realSystemCalls();
}

void TestTestMode::entersAndLeavesNamedDocument()
{
    TestModeFixture f;
    f.startWith({f.path("a.htm")});
    // The copy lies beside the document, so the page's relative addresses, such as images/dot.gif
    // and sub/b.htm, lead to the same files as from the document itself.
    const QString copy = f.path("VIEWTEMP.HTM");

    QVERIFY(f.enter());
    QCOMPARE(f.app().testMode, 1);
    QVERIFY(QFile::exists(copy));
    QCOMPARE(f.window->testMode().copy().path(), copy);
    QCOMPARE(f.window->testMode().lastViewedFile(), f.path("a.htm"));
    // The two addresses differ on purpose: the engine's view shows the copy, while the viewer
    // reports the document the copy stands for. Titles, links and the ring go by the second.
    QCOMPARE(f.view()->url(), QUrl::fromLocalFile(copy));
    QCOMPARE(f.viewer()->reachedUrl(), QUrl::fromLocalFile(f.path("a.htm")));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - Page A"));
    QCOMPARE(f.status(), QStringLiteral(" Page completely loaded!"));
    // Set together with the message: the number of ticks it stays. Refused links get 30 instead.
    QCOMPARE(f.app().statusTicks, 50);
    QVERIFY(f.pageText().contains(QStringLiteral("A text")));
    // The picture beside the document shows.
    QCOMPARE(f.evaluate(QStringLiteral("document.getElementById('dot').naturalWidth")).toInt(), 3);

    // A QPointer turns null when the viewer is deleted. The window lets go of the viewer at once,
    // but the deletion may wait for the event loop, hence QTRY_VERIFY for it further down.
    QPointer<Viewer> viewer = f.viewer();
    QVERIFY(f.trigger(CmdTest));
    QCOMPARE(f.app().testMode, 0);
    QVERIFY(!QFile::exists(copy));
    QVERIFY(f.window->testMode().copy().path().isEmpty());
    QVERIFY(f.window->testMode().lastViewedFile().isEmpty());
    QVERIFY(!f.window->testMode().viewer());
    // While testing, the title came from the page. Both the window's title and the one kept in the
    // ring must go back to the file's path.
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - ") + f.path("a.htm"));
    QCOMPARE(f.ring().current()->title, QStringLiteral("Vellix - ") + f.path("a.htm"));
    QTRY_VERIFY(viewer.isNull());
    // QDir::Files leaves out the folders, so images and sub do not appear, and the listing comes
    // sorted by name.
    QCOMPARE(QDir(f.files.path()).entryList(QDir::Files), QStringList({"a.htm", "my page.htm"}));
}

void TestTestMode::entersAndLeavesUntitledDocument_data()
{
    // The column is the option's value. The expected results are the same in all three rows, so
    // they are not part of the data.
    QTest::addColumn<int>("followLinks");
    QTest::newRow("followLinks 0") << 0;
    QTest::newRow("followLinks 1") << 1;
    QTest::newRow("followLinks 2") << 2;
}

// The copy goes to the current directory and the ring stays as it was, whatever followLinks says.
void TestTestMode::entersAndLeavesUntitledDocument()
{
    QFETCH(int, followLinks);
    TestModeFixture f;
    f.app().options.followLinks = followLinks;
    // insert() counts as an edit, unlike a fresh document, so the changed mark checked at the end
    // is there to be lost.
    f.edit()->insert(QStringLiteral(
        "<html><head><title>Untitled page</title></head><body>Not saved anywhere</body></html>"));
    const QString copy = f.path("VIEWTEMP.HTM");

    QVERIFY(f.enter());
    QVERIFY(QFile::exists(copy));
    QVERIFY(f.window->testMode().lastViewedFile().isEmpty());
    // An untitled document has no path to report, so the viewer gives the bare relative name,
    // while the engine's view has the full path of the copy in the current directory.
    QCOMPARE(f.viewer()->reachedUrl(), QUrl(QStringLiteral("file:VIEWTEMP.HTM")));
    QCOMPARE(f.view()->url(), QUrl::fromLocalFile(copy));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - Untitled page"));
    QVERIFY(f.pageText().contains(QStringLiteral("Not saved anywhere")));

    QVERIFY(f.trigger(CmdTest));
    QVERIFY(!QFile::exists(copy));
    QCOMPARE(ringCount(f.ring()), 1);
    // The ring's own name for the document comes back, not the title of the page.
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - Untitled #1"));
    QVERIFY(f.edit()->isChanged());
}

void TestTestMode::showsUnsavedTextKeepingChangedState_data()
{
    QTest::addColumn<bool>("edited");
    QTest::newRow("unsaved changes") << true;
    QTest::newRow("as saved") << false;
}

void TestTestMode::showsUnsavedTextKeepingChangedState()
{
    QFETCH(bool, edited);
    TestModeFixture f;
    f.startWith({f.path("a.htm")});
    if (edited) {
        // Replaces the whole text, so "Unsaved words" can come only from the buffer and never from
        // a.htm on the disk.
        f.edit()->setText("");
        f.edit()->insert(QStringLiteral(
            "<html><head><title>Edited</title></head><body><p>Unsaved words</p></body></html>"));
    }
    // Checks the starting point. Without it, the comparison after leaving could pass although the
    // edit had never set the mark.
    QCOMPARE(f.edit()->isChanged(), edited);

    QVERIFY(f.enter());
    QCOMPARE(f.pageText().contains(QStringLiteral("Unsaved words")), edited);
    QCOMPARE(f.window->windowTitle(),
             edited ? QStringLiteral("Vellix - Edited") : QStringLiteral("Vellix - Page A"));
    QVERIFY(f.trigger(CmdTest));
    QCOMPARE(f.edit()->isChanged(), edited);
    // Showing the text is not saving it: the file still has its first bytes, even in the row where
    // the page showed something else.
    QCOMPARE(FileFixture::readFile(f.path("a.htm")), QByteArray(kPageA));
}

// The copy holds the bytes the save routine writes: the file's own encoding and line ends.
void TestTestMode::copyInTheDocumentsEncoding()
{
    TestModeFixture f;
    // The bytes 0x82 and 0x88 are é and ê in code page 850, and the lines end in CR LF. A copy
    // turned into UTF-8 would have two bytes for each letter, and one with plain line feeds would
    // be shorter. When editing the text, mind that a \x escape takes in every hex digit after it:
    // here the blank, the "<" and the "m" end it.
    const QByteArray cp850 =
        "<html><head><title>Caf\x82</title></head>\r\n<body>Caf\x82 cr\x88me</body></html>\r\n";
    f.writeFile(QStringLiteral("cp850.htm"), cp850);
    f.startWith({f.path("cp850.htm")});
    QByteArray copied;
    // Read while the copy exists: at the load report.
    QVERIFY(f.enter());
    // Read before leaving, since the copy is removed then.
    copied = FileFixture::readFile(f.path("VIEWTEMP.HTM"));
    QCOMPARE(copied, cp850);
    QVERIFY(f.trigger(CmdTest));
}

void TestTestMode::readsDisplaySettingsOnEntering_data()
{
    // The first four columns are the settings put in, the last three what must come out: the
    // face's name, the width the engine gives the picture, and the line under a link.
    QTest::addColumn<int>("loadGraphics");
    QTest::addColumn<int>("underlineLinks");
    QTest::addColumn<int>("fontName");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pictureWidth");
    QTest::addColumn<QString>("decoration");

    QTest::newRow("defaults") << 1 << 1 << 0 << 1 << "Helvetica" << 3 << "underline";
    // A picture that is not loaded has a natural width of 0, against 3 for the loaded one.
    QTest::newRow("no graphics, no underlines, Courier small")
        << 0 << 0 << 2 << 0 << "Courier" << 0 << "none";
    QTest::newRow("Times Roman extra large") << 1 << 1 << 1 << 3 << "Times Roman" << 3 << "underline";
    // The faces go by index: 0 is Helvetica, 1 Times Roman, 2 Courier. An index past these, here
    // 7, falls back to Helvetica, while the size is still taken as given.
    QTest::newRow("face index out of range") << 1 << 1 << 7 << 2 << "Helvetica" << 3 << "underline";
}

void TestTestMode::readsDisplaySettingsOnEntering()
{
    QFETCH(int, loadGraphics);
    QFETCH(int, underlineLinks);
    QFETCH(int, fontName);
    QFETCH(int, fontSize);
    QFETCH(QString, face);
    QFETCH(int, pictureWidth);
    QFETCH(QString, decoration);
    TestModeFixture f;
    f.startWith({f.path("a.htm")});
    // Set before entering, because that is when the settings are read.
    f.app().loadGraphics = loadGraphics;
    f.app().options.underlineLinks = underlineLinks;
    f.app().options.viewerFontName = fontName;
    f.app().options.viewerFontSize = fontSize;

    QVERIFY(f.enter());
    const DisplaySettings settings = f.viewer()->displaySettings();
    QCOMPARE(settings.faceName, face);
    QCOMPARE(settings.sizeIndex, fontSize);
    QCOMPARE(settings.underlineLinks, underlineLinks == 1);
    QCOMPARE(settings.loadGraphics, loadGraphics == 1);
    // From here on the engine is asked what it really shows. The settings object could be right
    // and still not have reached the page.
    QCOMPARE(f.evaluate(QStringLiteral("document.getElementById('dot').naturalWidth")).toInt(), pictureWidth);
    QCOMPARE(f.evaluate(QStringLiteral("getComputedStyle(document.getElementById('b')).textDecorationLine"))
                 .toString(),
             decoration);
}

// The viewer takes the document's place, the position line goes and stays as it was.
void TestTestMode::layoutAndTimerWhileTesting()
{
    TestModeFixture f;
    f.startWith({f.path("a.htm")});
    // The tick brings the position line up to date, so the text kept here is a real one and not
    // what the line held before.
    f.ticks(1);
    const QString position = f.window->positionLine()->text();
    QVERIFY(f.enter());
    QVERIFY(f.viewer()->isVisible());
    QVERIFY(!f.edit()->isVisible());
    QVERIFY(!f.window->positionLine()->isVisible());

    // Moves the caret in the hidden editor. The tick that follows would normally write the new
    // position, so an unchanged line shows that ticks leave it alone while testing.
    f.edit()->setSelection(30, 30);
    f.ticks(1);
    QCOMPARE(f.window->positionLine()->text(), position);
    // Text put in through the window, as menus and dialogs may do, must not reach a document the
    // user cannot see.
    f.window->insertText(QStringLiteral("&eacute;"));
    QCOMPARE(f.edit()->text(), QByteArray(kPageA));

    QVERIFY(f.trigger(CmdTest));
    QVERIFY(f.edit()->isVisible());
    QVERIFY(f.window->positionLine()->isVisible());
    f.ticks(1);
    // The caret set during testing was kept and shows on the first tick after leaving. Offset 30
    // is in the first line, which has 46 characters, and columns count from 1, giving column 31.
    // The eleventh line is the empty one after the last line end.
    QCOMPARE(f.window->positionLine()->text(), QStringLiteral("Line 1 of 11, column 31"));
}

void TestTestMode::menuFollowsTheStates()
{
    TestModeFixture f;
    // The last file named becomes the current one, so the page shown is sub/b.htm, and the link
    // "a" followed below is its own.
    f.startWith({f.path("a.htm"), f.path("sub/b.htm")});
    // Print needs a printer to get as far as the printing state. A PDF file serves as one on a
    // machine that has none.
    f.window->setPrinterSource(std::make_unique<PdfPrinterSource>(f.path("page.pdf")));
    const QString editing = QStringLiteral("~Test! 700:on 109:on 107:off ring:on exit:on groups:on");
    QCOMPARE(menuState(f), editing);

    QVERIFY(f.trigger(CmdTest));
    // Read before the event loop runs again, so the page is still loading. Exit is the only
    // command in the line that stays on.
    QCOMPARE(menuState(f), QStringLiteral("Wri~te! 700:off 109:off 107:off ring:off exit:on groups:off"));
    // The menu's own text marks the hotkey with "~", the QAction with "&". Both have to change
    // together, or the shortcut and the label part ways.
    QCOMPARE(f.menu()->action(CmdTest)->text(), QStringLiteral("Wri&te!"));
    QSignalSpy loaded(f.viewer(), &Viewer::loadFinished);
    QVERIFY(loaded.wait(kTimeout));
    const QString shown = QStringLiteral("Wri~te! 700:on 109:on 107:on ring:on exit:on groups:off");
    QCOMPARE(menuState(f), shown);

    QSignalSpy printed(f.viewer(), &Viewer::printFinished);
    QVERIFY(f.trigger(CmdFilePrint));
    // Printing greys the same commands as loading does, and the report that it finished brings
    // back exactly the state from before.
    QCOMPARE(menuState(f), QStringLiteral("Wri~te! 700:off 109:off 107:off ring:off exit:on groups:off"));
    QVERIFY(printed.wait(kTimeout));
    QCOMPARE(menuState(f), shown);

    // A followed link keeps the page shown.
    QVERIFY(f.follow(QStringLiteral("a")));
    QCOMPARE(menuState(f), shown);

    QVERIFY(f.trigger(CmdTest));
    QCOMPARE(menuState(f), editing);
    QCOMPARE(f.menu()->action(CmdTest)->text(), QStringLiteral("&Test!"));
}

// The first page shown must not make the window anew: that takes it off the screen for a
// moment and loses the keyboard focus. The keys then go on working in the page at once.
void TestTestMode::keyboardWorksOnFirstEntry()
{
    TestModeFixture f;
    f.startWith({f.path("a.htm"), f.path("sub/b.htm")});
    // The focus checks mean nothing unless the window is active, so the test gives it the keyboard
    // first and waits until it has it.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // The id of the native window. Should Qt make the window anew for the first web view, the id
    // would be another one afterwards.
    const WId before = f.window->winId();
    QVERIFY(f.enter());
    QCOMPARE(f.window->winId(), before);
    QVERIFY(QTest::qWaitFor([&f] { return QApplication::activeWindow() == f.window.get(); }, kTimeout));
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    // The focus lies on a widget inside the viewer, not on the viewer itself, so the test asks for
    // an ancestor.
    QVERIFY(f.viewer()->isAncestorOf(focus));

    // A hotkey that stays on, Alt+T back to the text, and a menu by its mnemonic.
    const QString shown = f.ring().current()->fileName;
    // Sent to the focused widget, the way a real key press arrives, so it must get past the web
    // page to reach the window's shortcut. The ring holds two documents, so a move ends at the
    // other one and leaves test mode on the way.
    QTest::keyClick(focus, Qt::Key_Equal, Qt::AltModifier);
    QCOMPARE(f.app().testMode, 0);
    QVERIFY(f.ring().current()->fileName != shown);
    QVERIFY(f.enter());
    QCOMPARE(f.window->winId(), before);
    // The focused widget is asked for again because this entry made a new viewer; the earlier
    // pointer belongs to the old one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
    QCOMPARE(f.app().testMode, 0);
    QCOMPARE(QApplication::focusWidget(), f.edit()->editorWidget());
    QVERIFY(f.enter());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, kTimeout));
    QCOMPARE(QApplication::activePopupWidget(), f.menu()->action(CmdFileMenu)->menu());
    // Closes the popup, so that no open menu is left when the fixture goes away.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

// A greyed menu's items do not run by their hotkeys either; Exit's menu stays.
void TestTestMode::greyedMenusKeepTheirHotkeysOff()
{
    TestModeFixture f;
    f.startWith({f.path("a.htm")});
    QVERIFY(f.enter());
    f.edit()->setSelection(0, 6);
    int ran = 0;
    // A counter as the command's handler, so the test sees whether the hotkey got through without
    // depending on what bold does to the text.
    f.window->dispatcher().add(CmdStylesBold, [&ran](int) { ++ran; });
    QTest::keyClick(f.viewer(), Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(f.viewer(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(ran, 0);
    QCOMPARE(ringCount(f.ring()), 1);
    // Ctrl+O would have opened a file dialog; nothing asked and one document in the ring show that
    // it did not run.
    QVERIFY(f.prompts.asked().isEmpty());
    // isAvailable() also takes the menus above an item into account: Bold counts as off because
    // its menu is greyed.
    QVERIFY(!f.menu()->isAvailable(CmdStylesBold));
    QVERIFY(f.menu()->isAvailable(CmdFileExit));
    QVERIFY(f.menu()->isAvailable(CmdHelpProductInfo));

    QVERIFY(f.trigger(CmdTest));
    // The same key outside test mode runs the handler once. This proves that the 0 above came from
    // the greyed menu and not from a key that does nothing.
    QTest::keyClick(f.edit()->editorWidget(), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(ran, 1);
}

void TestTestMode::refusedLinks_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("lastViewedFile");

    // The last column tells how far each link gets. A web address or a file on another host is
    // turned down before it counts as viewed, so a.htm stays. A missing file or a folder is noted
    // first and turned down after, and the folder is noted without its closing slash.
    QTest::newRow("not a file") << "web"
                                << " Vellix can only load local URL's."
                                << "a.htm";
    QTest::newRow("missing file") << "missing"
                                  << " The URL cannot be found!"
                                  << "missing.htm";
    QTest::newRow("a file on another host") << "remote"
                                            << " The URL cannot be found!"
                                            << "a.htm";
    QTest::newRow("a folder") << "folder"
                              << " The URL cannot be found!"
                              << "sub";
}

void TestTestMode::refusedLinks()
{
    QFETCH(QString, id);
    QFETCH(QString, status);
    QFETCH(QString, lastViewedFile);
    TestModeFixture f;
    f.startWith({f.path("a.htm")});
    QVERIFY(f.enter());
    // Made after the page has loaded, so its count covers only what the click sets off: a refused
    // link must give no load report at all.
    QSignalSpy loaded(f.viewer(), &Viewer::loadFinished);

    f.click(id);
    // The click returns before the engine has passed the link on, so the message is waited for.
    QTRY_COMPARE_WITH_TIMEOUT(f.status(), status, kTimeout);
    QCOMPARE(f.app().statusTicks, 30);
    QCOMPARE(f.window->testMode().lastViewedFile(), f.path(lastViewedFile));
    QCOMPARE(f.view()->url(), QUrl::fromLocalFile(f.path("VIEWTEMP.HTM")));
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - Page A"));
    // Exactly the number of ticks set with the message; after the last one the line is empty.
    f.ticks(30);
    QCOMPARE(f.status(), QString());
}

void TestTestMode::followLinksOption_data()
{
    QTest::addColumn<int>("followLinks");
    QTest::addColumn<int>("ringWhileTesting");
    QTest::addColumn<QString>("currentAfter");

    // ringWhileTesting is the number of documents in the ring while the followed page shows,
    // currentAfter the document that is current after leaving. Only option 2 adds the file at the
    // click; 1 adds it on leaving and 0 not at all.
    QTest::newRow("0: only shown") << 0 << 1 << "a.htm";
    QTest::newRow("1: the last one loaded on leaving") << 1 << 1 << "sub/b.htm";
    QTest::newRow("2: each one loaded at once") << 2 << 2 << "sub/b.htm";
}

void TestTestMode::followLinksOption()
{
    QFETCH(int, followLinks);
    QFETCH(int, ringWhileTesting);
    QFETCH(QString, currentAfter);
    TestModeFixture f;
    f.startWith({f.path("a.htm")});
    f.app().options.followLinks = followLinks;
    // Kept to show that the current document stays this very entry while testing, even when option
    // 2 puts b.htm into the ring.
    RINGFILE *a = f.ring().current();
    QVERIFY(f.enter());

    QVERIFY(f.follow(QStringLiteral("b")));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - Page B"));
    // b.htm was not in the ring when the link was clicked, so the page comes from the file itself
    // and not from a copy. The fragment of the link is kept.
    QCOMPARE(f.view()->url(), QUrl::fromLocalFile(f.path("sub/b.htm")).resolved(QUrl("#top")));
    QVERIFY(f.pageText().contains(QStringLiteral("B text")));
    QCOMPARE(f.window->testMode().lastViewedFile(), f.path("sub/b.htm"));
    QCOMPARE(ringCount(f.ring()), ringWhileTesting);
    QCOMPARE(f.ring().current(), a);

    QVERIFY(f.trigger(CmdTest));
    QCOMPARE(ringCount(f.ring()), followLinks == 0 ? 1 : 2);
    QCOMPARE(f.ring().current()->fileName, f.path(currentAfter));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - ") + f.path(currentAfter));
    // Compares the entry that was tested, whichever document is current by now: its title must be
    // its path again and not that of a page.
    QCOMPARE(a->title, QStringLiteral("Vellix - ") + f.path("a.htm"));
    QVERIFY(!QFile::exists(f.path("VIEWTEMP.HTM")));
    QVERIFY(!QFile::exists(f.path("sub/VIEWTEMP.HTM")));
}

void TestTestMode::formsAndScriptsGoWhereLinksWould_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("shown");
    const QString form = QStringLiteral("var f = document.createElement('form'); f.method = 'post';"
                                        " f.action = '%1'; document.body.appendChild(f); f.submit();");
    QTest::newRow("a script to the web") << "location.href = 'http://example.invalid/'"
                                         << " Vellix can only load local URL's."
                                         << "VIEWTEMP.HTM";
    QTest::newRow("a form to the web")
        << form.arg("http://example.invalid/send") << " Vellix can only load local URL's."
        << "VIEWTEMP.HTM";
    QTest::newRow("a script to a local page") << "location.href = 'sub/b.htm'"
                                              << " Page completely loaded!"
                                              << "sub/b.htm";
}

// A page that sends itself elsewhere, by a script or a form, goes where the
// same link would: to a local file by the rules of links, never to the web.
void TestTestMode::formsAndScriptsGoWhereLinksWould()
{
    QFETCH(QString, script);
    QFETCH(QString, status);
    QFETCH(QString, shown);
    TestModeFixture f;
    f.startWith({f.path("a.htm")});
    QVERIFY(f.enter());
    f.window->showStatus(QString(), 0);
    f.evaluate(script);
    QTRY_COMPARE_WITH_TIMEOUT(f.status(), status, kTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(f.view()->url().adjusted(QUrl::RemoveFragment),
                              QUrl::fromLocalFile(f.path(shown)), kTimeout);
    QCOMPARE(f.window->testMode().lastViewedFile(), f.path(shown == "VIEWTEMP.HTM" ? "a.htm" : shown));
}

void TestTestMode::lastFollowedFileOnLeaving_data()
{
    QTest::addColumn<int>("followLinks");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("exists");

    // The folder's name alone has 70 characters, and the part below the site comes to 83, before
    // the temporary directory is added in front.
    const QString deep = QStringLiteral("sub/") + QString(70, QLatin1Char('d')) + QStringLiteral("/Deep.htm");
    QTest::newRow("1: missing file") << 1 << "missing.htm" << false;
    QTest::newRow("2: missing file") << 2 << "missing.htm" << false;
    QTest::newRow("1: path longer than a title holds") << 1 << deep << true;
    QTest::newRow("2: path longer than a title holds") << 2 << deep << true;
    // Counts on a file system that tells a.htm from A.htm. There the two are different documents,
    // and matching names without regard to case would find the wrong one in the ring.
    QTest::newRow("1: name differing only in case") << 1 << "A.htm" << true;
}

// On leaving, the last followed file becomes current by its name; a missing one is reported
// (option 1, which loads it only now) and leaves the ring as it was.
void TestTestMode::lastFollowedFileOnLeaving()
{
    QFETCH(int, followLinks);
    QFETCH(QString, target);
    QFETCH(bool, exists);
    TestModeFixture f;
    if (exists) {
        // Makes the folders on the way to the target, which the long path needs; for a target in
        // the site's own folder there is nothing to make.
        QDir(f.files.path()).mkpath(QFileInfo(f.path(target)).path());
        f.writeFile(target, "<html><head><title>Target</title></head><body>Target text</body></html>");
    }
    f.startWith({f.path("a.htm")});
    f.app().options.followLinks = followLinks;
    // Puts the target into the link with the id "b", percent-encoded as an address needs it. Only
    // the buffer changes; this works because the page is made from the buffer and not from the
    // file.
    f.edit()->setText(QByteArray(kPageA).replace("sub/b.htm#top", QUrl(target).toEncoded()));
    RINGFILE *a = f.ring().current();
    QVERIFY(f.enter());

    f.click(QStringLiteral("b"));
    if (exists) {
        QSignalSpy loaded(f.viewer(), &Viewer::loadFinished);
        QVERIFY(loaded.wait(kTimeout));
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - Target"));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(f.status(), QStringLiteral(" The URL cannot be found!"), kTimeout);
    }
    // Noted in both cases: a missing file also becomes the last one viewed, which is why option 1
    // tries to load it on leaving.
    QCOMPARE(f.window->testMode().lastViewedFile(), f.path(target));

    QVERIFY(f.trigger(CmdTest));
    if (exists) {
        QCOMPARE(ringCount(f.ring()), 2);
        QCOMPARE(f.ring().current()->fileName, f.path(target));
        // Compared with the entry's title and not with the path, since a title may hold less than
        // a long path. The file name above must still be whole.
        QCOMPARE(f.window->windowTitle(), f.ring().current()->title);
        QVERIFY(f.prompts.asked().isEmpty());
    } else {
        QCOMPARE(ringCount(f.ring()), 1);
        QCOMPARE(f.ring().current(), a);
        // Option 1 first tries to open the missing file here, so the message comes now. With
        // option 2 the status line has already told the user at the click, and leaving asks
        // nothing.
        QCOMPARE(f.prompts.messageTexts(),
                 followLinks == 1 ? QStringList({"Couldn't open file for reading."}) : QStringList());
    }
}

void TestTestMode::titleOfFollowedFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("title");
    QTest::newRow("an image: none") << "images/dot.gif" << QByteArray() << "Vellix - Page A";
    QTest::newRow("plain text: none") << "notes.txt" << QByteArray("Notes\n") << "Vellix - Page A";
    QTest::newRow("a drawing with a title of its own")
        << "drawing.svg"
        << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
                      "<title>Drawing</title></svg>\n")
        << "Vellix - Drawing";
    QTest::newRow("a page with a title") << "sub/b.htm" << QByteArray() << "Vellix - Page B";
}

// Only a title the file itself holds names the page; the engine's own, made up for an image
// from its name and size, does not.
void TestTestMode::titleOfFollowedFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, title);
    TestModeFixture f;
    if (!bytes.isEmpty())
        f.writeFile(name, bytes);
    f.startWith({f.path("a.htm")});
    f.edit()->setText(QByteArray(kPageA).replace("sub/b.htm#top", name.toUtf8()));
    QVERIFY(f.enter());

    QVERIFY(f.follow(QStringLiteral("b")));
    QCOMPARE(f.view()->url(), QUrl::fromLocalFile(f.path(name)));
    QCOMPARE(f.status(), QStringLiteral(" Page completely loaded!"));
    QCOMPARE(f.window->windowTitle(), title);
    QCOMPARE(f.ring().current()->title, title);
}

void TestTestMode::linkToFileTheViewerCannotShow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("an archive") << "data.zip" << QByteArray("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10);
    QTest::newRow("bytes of no known kind") << "data.bin" << QByteArray("\x00\x01\x02\xff\xfe\x00", 6);
}

// A file the engine would save rather than show is a page that could not be loaded: the load
// is reported, and the page shown stays.
void TestTestMode::linkToFileTheViewerCannotShow()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    TestModeFixture f;
    f.writeFile(name, bytes);
    f.startWith({f.path("a.htm")});
    f.edit()->setText(QByteArray(kPageA).replace("sub/b.htm#top", name.toUtf8()));
    QVERIFY(f.enter());
    f.window->showStatus(QString(), 0);

    QSignalSpy loaded(f.viewer(), &Viewer::loadFinished);
    f.click(QStringLiteral("b"));
    QVERIFY(QTest::qWaitFor([&loaded] { return loaded.count() > 0; }, kTimeout));
    QCOMPARE(loaded.first().first().toBool(), false);
    QCOMPARE(f.status(), QStringLiteral(" Error loading HTML file!"));
    QCOMPARE(f.app().statusTicks, 50);
    QCOMPARE(f.window->testMode().lastViewedFile(), f.path(name));
    QCOMPARE(f.view()->url(), QUrl::fromLocalFile(f.path("VIEWTEMP.HTM")));
    QVERIFY(f.menu()->isEnabled(CmdTest));
    QVERIFY(f.trigger(CmdTest));
    QVERIFY(!QFile::exists(f.path("VIEWTEMP.HTM")));
}

// A file open in the ring shows its unsaved text, from a copy beside it.
void TestTestMode::ringDocumentShownFromItsBuffer()
{
    TestModeFixture f;
    f.startWith({f.path("a.htm"), f.path("sub/b.htm")});
    // b.htm was named last and is current, so this edits b. The ring move that follows makes a.htm
    // the document to test and leaves b with its changes unsaved.
    f.edit()->setText("<html><head><title>B edited</title></head><body><p id=\"top\">Unsaved B</p>"
                      "<p><a id=\"a\" href=\"../a.htm\">A</a></p></body></html>");
    QVERIFY(f.trigger(CmdFileRingLeft));
    QCOMPARE(f.ring().current()->fileName, f.path("a.htm"));
    QVERIFY(f.enter());

    QVERIFY(f.follow(QStringLiteral("b")));
    QVERIFY(f.pageText().contains(QStringLiteral("Unsaved B")));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - B edited"));
    // As with the tested document itself, the view has the copy's address and the viewer the
    // document's, both with the link's fragment.
    QCOMPARE(f.view()->url(), QUrl::fromLocalFile(f.path("sub/VIEWTEMP.HTM")).resolved(QUrl("#top")));
    QCOMPARE(f.viewer()->reachedUrl(), QUrl::fromLocalFile(f.path("sub/b.htm")).resolved(QUrl("#top")));
    QCOMPARE(f.window->testMode().copy().path(), f.path("sub/VIEWTEMP.HTM"));
    // There is one copy at a time: making the one in sub removed the one beside a.htm. Following
    // the link back does the same the other way round.
    QVERIFY(!QFile::exists(f.path("VIEWTEMP.HTM")));
    QCOMPARE(f.window->testMode().lastViewedFile(), f.path("sub/b.htm"));
    QCOMPARE(ringCount(f.ring()), 2);

    // And back: a is shown from its buffer again.
    QVERIFY(f.follow(QStringLiteral("a")));
    QCOMPARE(f.window->testMode().copy().path(), f.path("VIEWTEMP.HTM"));
    QVERIFY(!QFile::exists(f.path("sub/VIEWTEMP.HTM")));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - Page A"));

    QVERIFY(f.trigger(CmdTest));
    QVERIFY(!QFile::exists(f.path("VIEWTEMP.HTM")));
    QCOMPARE(f.ring().current()->fileName, f.path("a.htm"));
}

void TestTestMode::linkWithinNamedDocument()
{
    TestModeFixture f;
    f.startWith({f.path("a.htm")});
    // Makes the buffer differ from the file. If the link within the page loaded a.htm from the
    // disk, the old words would show.
    f.edit()->setText(QByteArray(kPageA).replace("A text", "A changed text"));
    QVERIFY(f.enter());

    QVERIFY(f.follow(QStringLiteral("self")));
    QCOMPARE(f.view()->url(), QUrl::fromLocalFile(f.path("VIEWTEMP.HTM")).resolved(QUrl("#part")));
    QCOMPARE(f.window->testMode().lastViewedFile(), f.path("a.htm"));
    QVERIFY(f.pageText().contains(QStringLiteral("A changed text")));
    // The scrolling may come after the load report, so it is waited for. The margin of 3000px
    // above the target puts it well past 1000.
    QTRY_VERIFY_WITH_TIMEOUT(f.evaluate(QStringLiteral("window.scrollY")).toDouble() > 1000, kTimeout);
    QVERIFY(f.trigger(CmdTest));
    QVERIFY(!QFile::exists(f.path("VIEWTEMP.HTM")));
}

// The untitled document's copy stands for the document: nothing of it comes into the ring.
void TestTestMode::linkWithinUntitledDocument()
{
    TestModeFixture f;
    // The option that takes each followed file into the ring at once, so a copy mistaken for a
    // document would show as a second entry.
    f.app().options.followLinks = 2;
    f.edit()->setText(kPageA);
    QVERIFY(f.enter());

    QVERIFY(f.follow(QStringLiteral("self")));
    QCOMPARE(f.view()->url(), QUrl::fromLocalFile(f.path("VIEWTEMP.HTM")).resolved(QUrl("#part")));
    // On entering, the viewer reports the bare name; after following a link it reports the full
    // path with the fragment. lastViewedFile() stays empty in either case, and so the copy is not
    // taken into the ring on leaving.
    QCOMPARE(f.viewer()->reachedUrl(), QUrl::fromLocalFile(f.path("VIEWTEMP.HTM")).resolved(QUrl("#part")));
    QVERIFY(f.window->testMode().lastViewedFile().isEmpty());
    QCOMPARE(ringCount(f.ring()), 1);
    QVERIFY(f.trigger(CmdTest));
    QCOMPARE(ringCount(f.ring()), 1);
    QVERIFY(!QFile::exists(f.path("VIEWTEMP.HTM")));
}

void TestTestMode::linkTextOnStatusLine_data()
{
    QTest::addColumn<bool>("untitled");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");

    QTest::newRow("another file") << false << "b"
                                  << " file://%1/sub/b.htm#top";
    // The engine knows this link by the copy's name. The user must see the document's own.
    QTest::newRow("within the document: its own name") << false << "self"
                                                       << " file://%1/a.htm#part";
    QTest::newRow("on the web") << false << "web"
                                << " http://www.example.com/";
    QTest::newRow("escaped blank shown decoded") << false << "spaced"
                                                 << " file://%1/my page.htm";
    QTest::newRow("within the untitled document") << true << "self"
                                                  << " file:VIEWTEMP.HTM#part";
}

void TestTestMode::linkTextOnStatusLine()
{
    QFETCH(bool, untitled);
    QFETCH(QString, id);
    QFETCH(QString, text);
    TestModeFixture f;
    if (untitled)
        f.edit()->setText(kPageA);
    else
        f.startWith({f.path("a.htm")});
    QVERIFY(f.enter());

    // The rectangle is taken as JSON text, because a script's result comes back as a plain value
    // and not as a DOM object. Its numbers are relative to the visible part of the page.
    const QJsonObject rect =
        QJsonDocument::fromJson(
            f.evaluate(QStringLiteral("JSON.stringify(document.getElementById('%1').getBoundingClientRect())")
                           .arg(id))
                .toString()
                .toUtf8())
            .object();
    // Four pixels in from the corner, so the point is on the link and not on its edge.
    const QPoint onLink(int(rect.value("x").toDouble() + 4), int(rect.value("y").toDouble() + 4));
    // The view takes no mouse input itself; the widget that does is its focus proxy.
    QWidget *surface = f.view()->focusProxy();
    QVERIFY(surface);
    QTest::mouseMove(surface, onLink);
    // Rows without a marker are left alone, since arg() would warn about a missing one.
    if (text.contains(QLatin1String("%1")))
        text = text.arg(f.files.path());
    QTRY_COMPARE_WITH_TIMEOUT(f.status(), text, kTimeout);
    // No countdown: the address stays for as long as the pointer is on the link.
    QCOMPARE(f.app().statusTicks, 0);
    QCOMPARE(f.app().linkStatusText, f.status());

    QTest::mouseMove(surface, QPoint(800, 500));
    QTRY_COMPARE_WITH_TIMEOUT(f.status(), QString(), kTimeout);
    QVERIFY(f.app().linkStatusText.isEmpty());
}

// The status line is written when the link under the pointer changes, and only then; leaving
// test mode takes the link text away.
void TestTestMode::linkTextWrittenOnlyWhenItChanges()
{
    TestModeFixture f;
    f.startWith({f.path("a.htm")});
    QVERIFY(f.enter());
    const QUrl b = QUrl::fromLocalFile(f.path("sub/b.htm"));
    // The address as the engine reports it for a link within the page, by the copy's name.
    const QUrl self = QUrl::fromLocalFile(f.path("VIEWTEMP.HTM")).resolved(QUrl("#part"));

    // The signal is emitted by hand, which gives full control over how often the same link is
    // reported.
    emit f.viewer()->linkHovered(b);
    QCOMPARE(f.status(), QLatin1Char(' ') + b.toString());
    // Other words on the line make a second write visible: if reporting the same link again wrote
    // its address once more, they would be gone.
    f.window->showStatus(QStringLiteral(" something else"), 0);
    emit f.viewer()->linkHovered(b);
    QCOMPARE(f.status(), QStringLiteral(" something else"));
    emit f.viewer()->linkHovered(self);
    QCOMPARE(f.status(), QStringLiteral(" ") + QUrl::fromLocalFile(f.path("a.htm")).toString() + "#part");

    QVERIFY(f.trigger(CmdTest));
    QCOMPARE(f.status(), QString());
    QVERIFY(f.app().linkStatusText.isEmpty());
}

// A link of megabytes (a data: URL) would hold the window up for as long as the status line
// takes to lay it out, each time the pointer comes onto it: its beginning is shown.
void TestTestMode::linkOfMegabytesShownInPart()
{
    TestModeFixture f;
    const QByteArray link = "data:text/plain;base64," + QByteArray(2000000, 'A');
    f.writeFile(QStringLiteral("big.htm"),
                "<html><body><p><a id=\"big\" href=\"" + link + "\">Big</a></p></body></html>\n");
    f.startWith({f.path("big.htm")});
    QVERIFY(f.enter());

    const QJsonObject rect =
        QJsonDocument::fromJson(
            f.evaluate(
                 QStringLiteral("JSON.stringify(document.getElementById('big').getBoundingClientRect())"))
                .toString()
                .toUtf8())
            .object();
    const QPoint onLink(int(rect.value("x").toDouble() + 4), int(rect.value("y").toDouble() + 4));
    QWidget *surface = f.view()->focusProxy();
    QVERIFY(surface);
    QTest::mouseMove(surface, onLink);
    QTRY_VERIFY_WITH_TIMEOUT(f.status().startsWith(QLatin1String(" data:")), kTimeout);
    QVERIFY(f.status().size() <= 4096);
    QCOMPARE(f.status(), QLatin1Char(' ') + QString::fromLatin1(link.left(f.status().size() - 1)));
    QCOMPARE(f.app().linkStatusText, f.status());
}

void TestTestMode::neverWritesOverOthersFiles_data()
{
    // Each kind is something that lies in the copy's place and is not the editor's to replace.
    QTest::addColumn<QString>("kind");
    QTest::newRow("the user's own VIEWTEMP.HTM") << "file";
    QTest::newRow("a symbolic link to a file") << "link";
    // QFile::exists() says no for a link that leads nowhere. A check that relied on it would go on
    // to write through the link and create the target.
    QTest::newRow("a dangling symbolic link") << "dangling";
    QTest::newRow("a copy of an editor that is gone, changed since") << "changed leftover";
}

// The save routine's message; the page reports a failed load, and nothing of the user's changes.
void TestTestMode::neverWritesOverOthersFiles()
{
    QFETCH(QString, kind);
    TestModeFixture f;
    f.startWith({f.path("a.htm")});
    const QString copy = f.path("VIEWTEMP.HTM");
    const QString target = f.path("target.htm");
    if (kind == QLatin1String("file")) {
        f.writeFile(QStringLiteral("VIEWTEMP.HTM"), "the user's own");
    } else if (kind == QLatin1String("changed leftover")) {
        leaveRecordedCopy(copy, "the editor's copy");
        // Lets the file's time move on, so the second write differs from the recorded one in time
        // as well as in length, 14 bytes against 17.
        QTest::qWait(20);
        f.writeFile(QStringLiteral("VIEWTEMP.HTM"), "the user's own");
    } else {
        if (kind == QLatin1String("link"))
            f.writeFile(QStringLiteral("target.htm"), "a target");
        // The link gets the copy's name and points to target.htm, which exists only in the "link"
        // case.
        QVERIFY(QFile::link(target, copy));
    }

    // True here means only that a report came. The status line below shows that it was a failure.
    QVERIFY(f.enter());
    QCOMPARE(f.prompts.messageTexts(), QStringList({"Couldn't open file for writing!\n\n" + copy +
                                                    " is not a copy Vellix made, so it is left as it is."}));
    QCOMPARE(f.prompts.asked().first().title, QStringLiteral("Error"));
    QCOMPARE(f.status(), QStringLiteral(" Error loading HTML file!"));
    QCOMPARE(f.app().statusTicks, 50);
    // The load report, failed or not, gives the commands back; Print only with a page to print.
    QVERIFY(f.menu()->isEnabled(CmdTest));
    QVERIFY(!f.menu()->isEnabled(CmdFilePrint));

    QVERIFY(f.trigger(CmdTest));
    // Looked at after leaving, since that is when a copy is removed: a file the editor did not
    // make must get through this as well.
    const QFileInfo info(copy);
    if (kind == QLatin1String("file") || kind == QLatin1String("changed leftover")) {
        QCOMPARE(FileFixture::readFile(copy), QByteArray("the user's own"));
    } else {
        QVERIFY(info.isSymLink());
        QCOMPARE(info.symLinkTarget(), target);
        // For the dangling link this also shows that nothing was written through it, for that
        // would have created the target.
        QCOMPARE(QFile::exists(target), kind == QLatin1String("link"));
        if (kind == QLatin1String("link"))
            QCOMPARE(FileFixture::readFile(target), QByteArray("a target"));
    }
}

// The copy an editor killed in test mode left behind is its own: the next one removes it, writes
// its own and shows the page; the record of the old copy goes with it.
void TestTestMode::copyLeftByAnEditorThatIsGoneIsReplaced()
{
    TestModeFixture f;
    f.startWith({f.path("a.htm")});
    const QString copy = f.path("VIEWTEMP.HTM");
    leaveRecordedCopy(copy, "an old copy");
    QVERIFY(f.enter());
    QVERIFY(f.prompts.asked().isEmpty());
    QCOMPARE(f.window->testMode().copy().path(), copy);
    QVERIFY(f.pageText().contains(QStringLiteral("A text")));
    // One record, the new copy's. Two would mean that the old one stayed behind, none that the new
    // copy could not be recognised after a crash. The count relies on the record folder having
    // been empty at the start.
    QCOMPARE(QDir(ViewTempCopy::recordFolder()).entryList(QDir::Files).size(), 1);
    QVERIFY(f.trigger(CmdTest));
    QVERIFY(!QFile::exists(copy));
    QVERIFY(QDir(ViewTempCopy::recordFolder()).entryList(QDir::Files).isEmpty());
}

// A copy that cannot be written reports as a page that could not be loaded, and leaves nothing.
void TestTestMode::failedCopyShowsAsFailedLoad()
{
    TestModeFixture f;
    f.startWith({f.path("a.htm")});
    // Behaves like write() on a full disk: returns -1 and sets errno. It is put in after the
    // start, so that only the copy meets it.
    SafeFileWriter::systemCalls().write = [](int, const void *, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    QVERIFY(f.enter());
    QCOMPARE(f.prompts.messageTexts(), QStringList({"Couldn't write to file!"}));
    QCOMPARE(f.status(), QStringLiteral(" Error loading HTML file!"));
    QVERIFY(f.menu()->isEnabled(CmdTest));
    // No path is kept for a copy that was not finished, and the listing below shows that no part
    // of it or temporary file remains.
    QVERIFY(f.window->testMode().copy().path().isEmpty());
    QCOMPARE(QDir(f.files.path()).entryList(QDir::Files), QStringList({"a.htm", "my page.htm"}));
    QVERIFY(f.trigger(CmdTest));
    QCOMPARE(f.app().testMode, 0);
}

// A page whose script never ends, while it loads or after: Write! and the ring moves come back
// after a short while, leave the page, and its renderer goes with it.
void TestTestMode::pageThatNeverEndsCanBeLeft_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("how");
    // The loop runs while the page is still being read, so its load never ends by itself.
    const QByteArray loading = "<html><body><p>Loading</p><script>while (true) {}</script></body></html>\n";
    // The timer of 0 lets the load event finish first, so here the loop begins only after the page
    // has loaded.
    const QByteArray loaded = "<html><body onload=\"setTimeout(function () { while (true) {} }, 0)\">"
                              "<p>Loaded</p></body></html>\n";
    // Takes more memory with each turn, so the renderer may also die by itself instead of being
    // stopped.
    const QByteArray growing = "<html><body><script>var a = []; while (true) a.push(new Array(1000).fill(1));"
                               "</script></body></html>\n";
    QTest::newRow("a loop while it loads, Write!") << loading << "write";
    QTest::newRow("a loop while it loads, a ring move") << loading << "ring";
    QTest::newRow("a loop while it loads, Exit") << loading << "exit";
    QTest::newRow("a loop once loaded, Write!") << loaded << "write";
    QTest::newRow("memory without end, Write!") << growing << "write";
}

void TestTestMode::pageThatNeverEndsCanBeLeft()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, how);
    TestModeFixture f;
    f.writeFile(QStringLiteral("hang.htm"), page);
    f.startWith({f.path("a.htm"), f.path("hang.htm")});
    QSignalSpy ended(f.window.get(), &MainWindow::ended);
    // Not enter(): that waits for a load report, which may never come for these pages.
    QVERIFY(f.trigger(CmdTest));
    QVERIFY(f.viewer());
    QPointer<Viewer> viewer = f.viewer();
    QWebEnginePage *shown = f.view()->page();
    QVERIFY(QTest::qWaitFor([shown] { return shown->renderProcessPid() > 0; }, kTimeout));
    // Kept now, because the page that could tell it is gone after leaving. The id is 0 until the
    // engine has started the process, hence the wait before.
    const qint64 renderer = shown->renderProcessPid();
    const int command = how == QLatin1String("ring")   ? CmdFileRingLeft
                        : how == QLatin1String("exit") ? CmdFileExit
                                                       : CmdTest;
    // The command is greyed at first and becomes available again although the page gives no sign;
    // this waits for that moment.
    QVERIFY(QTest::qWaitFor([&f, command] { return f.menu()->isAvailable(command); }, kTimeout));
    QVERIFY(f.trigger(command));
    if (how == QLatin1String("exit")) {
        QCOMPARE(ended.count(), 1);
    } else {
        QCOMPARE(f.app().testMode, 0);
        // hang.htm was named last and so was the document tested. Write! stays on it, and the ring
        // move goes to a.htm.
        QCOMPARE(f.ring().current()->fileName, f.path(how == QLatin1String("ring") ? "a.htm" : "hang.htm"));
        QVERIFY(f.menu()->isAvailable(CmdTest));
    }
    QTRY_VERIFY_WITH_TIMEOUT(viewer.isNull(), kTimeout);
    // The renderer ends, or is ended, once nothing shows its page.
    QVERIFY(WebWindowFixture::rendererEnds(renderer));
}

void TestTestMode::leavesBeforeEnding_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit") << "exit";
    QTest::newRow("Exit while the page loads") << "exit loading";
    QTest::newRow("the window's close button") << "close";
    QTest::newRow("a ring move") << "ring";
    QTest::newRow("the current document removed") << "remove";
    QTest::newRow("the window destroyed") << "destroy";
}

void TestTestMode::leavesBeforeEnding()
{
    QFETCH(QString, how);
    TestModeFixture f;
    // These two ways need a second document to go to. a.htm is named last in both lists, so that
    // it is the one tested in each row.
    const bool two = how == QLatin1String("ring") || how == QLatin1String("remove");
    f.startWith(two ? QStringList({f.path("sub/b.htm"), f.path("a.htm")}) : QStringList({f.path("a.htm")}));
    QCOMPARE(f.ring().current()->fileName, f.path("a.htm"));
    QSignalSpy ended(f.window.get(), &MainWindow::ended);
    // Goes on without waiting for the load. The copy must be there all the same, since it is
    // written before the command returns.
    if (how == QLatin1String("exit loading"))
        QVERIFY(f.trigger(CmdTest));
    else
        QVERIFY(f.enter());
    QPointer<Viewer> viewer = f.viewer();
    QVERIFY(QFile::exists(f.path("VIEWTEMP.HTM")));

    if (how.startsWith(QLatin1String("exit"))) {
        QVERIFY(f.menu()->isEnabled(CmdFileExit));
        QVERIFY(f.trigger(CmdFileExit));
    } else if (how == QLatin1String("close")) {
        QVERIFY(f.window->close());
    } else if (how == QLatin1String("ring")) {
        // Calls the ring directly and not through the menu, so test mode has to end because the
        // current document changes and not because a command saw to it. Removing the document
        // below works the same way.
        ringRight(f.ring());
        QCOMPARE(f.ring().current()->fileName, f.path("sub/b.htm"));
    } else if (how == QLatin1String("remove")) {
        removeFromRing(f.ring(), f.ring().current());
        QCOMPARE(ringCount(f.ring()), 1);
    } else {
        // Destroys the window in the middle of testing. The copy must still go, and the checks of
        // the window's state below are skipped, as there is no window left.
        f.window.reset();
    }
    QVERIFY(!QFile::exists(f.path("VIEWTEMP.HTM")));
    QTRY_VERIFY(viewer.isNull());
    if (f.window) {
        QCOMPARE(f.app().testMode, 0);
        QVERIFY(!f.window->testMode().viewer());
        // Only Exit and closing end the editor, and they report it once. The ring cases leave test
        // mode and go on editing.
        QCOMPARE(ended.count(), two ? 0 : 1);
    }
}

void TestTestMode::printing_data()
{
    QTest::addColumn<bool>("printer");
    QTest::newRow("no printer") << false;
    QTest::newRow("to a PDF file") << true;
}

void TestTestMode::printing()
{
    QFETCH(bool, printer);
    TestModeFixture f;
    f.startWith({f.path("a.htm")});
    const QString pdf = f.path("page.pdf");
    if (printer)
        f.window->setPrinterSource(std::make_unique<PdfPrinterSource>(pdf));
    else
        f.window->setPrinterSource(std::make_unique<NoPrinterSource>());
    QVERIFY(f.enter());
    // Kept to compare with later: the menu must be the same after a print that failed to start and
    // after one that finished.
    const QString shown = menuState(f);
    QSignalSpy printed(f.viewer(), &Viewer::printFinished);

    QVERIFY(f.trigger(CmdFilePrint));
    QCOMPARE(f.app().statusTicks, 50);
    if (!printer) {
        QCOMPARE(f.status(), QStringLiteral(" Error initializing printer!"));
        // Without a printer no print begins, so nothing is greyed and there is no finish to wait
        // for.
        QCOMPARE(menuState(f), shown);
        QVERIFY(!QFile::exists(pdf));
        return;
    }
    QCOMPARE(f.status(), QStringLiteral(" Printing..."));
    const QString printing = menuState(f);
    // Print is greyed now: the menu does not run it, and the viewer refuses a second print
    // that arrives all the same.
    QVERIFY(!f.trigger(CmdFilePrint));
    f.window->command(CmdFilePrint); // the dispatcher is the subject: as a macro gives a greyed command
    QCOMPARE(f.status(), QStringLiteral(" Error occured sending data to printer."));
    QCOMPARE(f.app().statusTicks, 50);
    // The refused print must not bring the commands back, for the first one is still running.
    QCOMPARE(menuState(f), printing);
    QVERIFY(printed.wait(kTimeout));
    // One report for two requests: the refused one sends none.
    QCOMPARE(printed.count(), 1);
    QCOMPARE(f.status(), QStringLiteral(" Data sent to printer."));
    QCOMPARE(f.app().statusTicks, 50);
    QCOMPARE(menuState(f), shown);
    // The header and the end mark show that the file was written to its end. A line end may follow
    // the mark, so it is trimmed first.
    const QByteArray bytes = FileFixture::readFile(pdf);
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));
}

// Print is greyed until a page is shown, and after leaving; given all the same outside test
// mode, it prints nothing and says so.
void TestTestMode::printDisabledOutsideShownPage()
{
    TestModeFixture f;
    f.startWith({f.path("a.htm")});
    f.window->setPrinterSource(std::make_unique<PdfPrinterSource>(f.path("page.pdf")));
    QVERIFY(!f.menu()->isEnabled(CmdFilePrint));
    QVERIFY(f.trigger(CmdTest));
    QVERIFY(!f.menu()->isEnabled(CmdFilePrint));
    // The page was still loading at the check above, and only the load report turns Print on.
    QSignalSpy loaded(f.viewer(), &Viewer::loadFinished);
    QVERIFY(loaded.wait(kTimeout));
    QVERIFY(f.menu()->isEnabled(CmdFilePrint));
    QVERIFY(f.trigger(CmdTest));
    QVERIFY(!f.menu()->isEnabled(CmdFilePrint));

    QVERIFY(!f.trigger(CmdFilePrint));
    f.window->command(CmdFilePrint); // the dispatcher is the subject: as a macro gives a greyed command

    QCOMPARE(f.status(), QStringLiteral(" Error occured sending data to printer."));
    QVERIFY(!QFile::exists(f.path("page.pdf")));
}

void TestTestMode::versionLineNamesTheEngine()
{
    TestModeFixture f;
    QString line;
    // The answer is set up before the command, because the dialog opens and is answered within
    // trigger().
    f.prompts.answerDialog([&line](QDialog *dialog) {
        line = dialog->findChild<QLabel *>(QStringLiteral("versionLine"))->text();
        return int(QDialog::Accepted);
    });
    QVERIFY(f.trigger(CmdHelpProductInfo));
    // The version is one number with a byte each for major, minor and patch, so the shifts by 16
    // and 8 pick out the first two. The minor number is padded to two digits: 5 reads as "05".
    const int major = (QTWEBENGINECORE_VERSION >> 16) & 0xff;
    const int minor = (QTWEBENGINECORE_VERSION >> 8) & 0xff;
    QCOMPARE(line,
             QStringLiteral("Using Qt WebEngine v%1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0')));
}

// The Active File List names the current document by the page the viewer shows; choosing
// the other document leaves test mode first, so no copy is left behind.
void TestTestMode::ringListNamesTheShownPage()
{
    TestModeFixture f;
    f.startWith({f.path("a.htm"), f.path("sub/b.htm")});
    QVERIFY(f.enter());
    QStringList items;
    // Runs while the dialog is open. It notes the lines as the user sees them, then picks the
    // first one, a.htm, and presses the button, so the choice takes the same way as a real one.
    f.prompts.answerDialog([&items](QDialog *dialog) {
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("fileList"));
        for (int row = 0; row < list->count(); ++row)
            items << list->item(row)->text();
        list->setCurrentRow(0);
        dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        return dialog->result();
    });
    QVERIFY(f.trigger(CmdFileRingList));
    // sub/b.htm is the document being tested, so it goes by its page's title, without the
    // program's name in front. a.htm is not shown and keeps its path.
    QCOMPARE(items, QStringList({f.path("a.htm"), QStringLiteral("Page B")}));
    QCOMPARE(f.app().testMode, 0);
    QCOMPARE(f.ring().current()->fileName, f.path("a.htm"));
    // Looks in sub, for that is where the copy of b.htm lay.
    QVERIFY(!QFile::exists(f.path("sub/VIEWTEMP.HTM")));
}

int main(int argc, char *argv[])
{
    // Has to come before QApplication, as the engine's environment must be in place when it
    // starts. QTEST_MAIN would create the application first, which is why the test has a main() of
    // its own.
    prepareViewerEnvironment();
    QApplication app(argc, argv);
    TestTestMode test;
    // QTEST_MAIN would do this too: it tells Qt Test where the source lies, for finding test data.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_testmode.moc"
