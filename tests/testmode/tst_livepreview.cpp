// The live preview end to end: a real main window with the real page engine, headless.
#include "core/commandids.h"
#include "core/menu.h"
#include "ring/ring.h"
#include "support/editorfixture.h"
#include "support/webwindowfixture.h"
#include "testmode/previewsplit.h"
#include "testmode/viewer.h"
#include "testmode/web/viewerenvironment.h"
#include "testmode/web/webpreview.h"
#include "testmode/web/webviewer.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

// An upper limit in milliseconds, not a delay: the waits below return as soon as their condition
// holds.
static constexpr int kTimeout = kEngineTimeout;

// The tests find their places by these ids and words. The list items have no end tags on purpose,
// and the margin of 3000 pixels puts the last paragraph far below a window 700 high, so reaching
// it takes scrolling. The four links are a local file with a fragment, a web address, a file that
// does not exist and a file on another host. The text is plain ASCII, so a byte offset in it is
// also a caret position.
static const char kPageA[] =
    "<html><head><title>Page A</title></head><body>\n"
    "<h1 id=\"head\">Page A</h1>\n"
    "<p id=\"one\">A text with <b id=\"bold\">bold words</b> in it</p>\n"
    "<ul id=\"list\"><li id=\"item1\">first item<li id=\"item2\">second item</ul>\n"
    "<p><img id=\"dot\" src=\"images/dot.gif\" alt=\"dot\"></p>\n"
    "<p><a id=\"b\" href=\"sub/b.htm#top\">B</a> <a id=\"web\" href=\"http://www.example.com/\">Web</a>"
    " <a id=\"missing\" href=\"missing.htm\">Missing</a> <a id=\"remote\" "
    "href=\"file://server/x.htm\">Remote</a></p>\n"
    "<p id=\"far\" style=\"margin-top: 3000px\">Far down</p>\n"
    "</body></html>\n";
// The id top is where the link sub/b.htm#top of the first page leads, and "B text" stands in this
// page alone, so finding it tells which page is shown.
static const char kPageB[] =
    "<html><head><title>Page B</title></head><body>"
    "<p id=\"top\">B text</p><p><a id=\"a\" href=\"../a.htm\">A</a></p></body></html>\n";

// A main window with the real page engine, on the small site of WebWindowFixture: a.htm with
// a picture and links, sub/b.htm.
struct PreviewFixture : WebWindowFixture {
    // The base constructor already starts a window without a file. Most tests call startWith()
    // again with their files; those about an untitled document can use the first window as it is.
    PreviewFixture() : WebWindowFixture(kPageA, kPageB, QSize(1000, 700)) {}

    // Null while there is no live preview. It is looked up anew at each call, since the view comes
    // and goes with the option and with each restart.
    WebPreview *preview() { return qobject_cast<WebPreview *>(window->livePreview().view()); }
    QWebEngineView *view() { return preview() ? preview()->engineView() : nullptr; }
    PreviewSplit *split() { return window->findChild<PreviewSplit *>(); }

    // Options › Live Preview, and whether the first page then shows.
    bool turnOn() { return trigger(CmdOptionsLivePreview) && preview() && waitShown(); }
    // The next page shown, and whether it loaded.
    bool waitShown()
    {
        QSignalSpy shown(preview(), &PreviewView::pageShown);
        return shown.wait(kTimeout) && shown.first().first().toBool();
    }
    // Keys typed as the user types them, into the text; a character beyond ASCII as a key that
    // has no name of its own gives it.
    void type(const QString &text)
    {
        QWidget *focus = QApplication::focusWidget();
        QWidget *target = focus ? focus : edit()->editorWidget();
        for (const char32_t c : text.toUcs4()) {
            const QString key = QString::fromUcs4(&c, 1);
            if (c < 0x80)
                QTest::keyClicks(target, key);
            else
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, key, Qt::NoModifier);
        }
    }
    // Puts the caret just before the first occurrence of text.
    int caretBefore(const QByteArray &text)
    {
        const int position = int(QString::fromUtf8(edit()->text().left(edit()->text().indexOf(text))).size());
        edit()->setSelection(position, position);
        return position;
    }

    // Asks the view for its page each time, because the preview may have changed to a new page
    // since the last call. The preview must be there.
    QVariant evaluate(const QString &script) { return WebWindowFixture::evaluate(view()->page(), script); }
    QString pageText()
    {
        // While a page is still being built it may have no body; the script then gives an empty
        // text instead of an error.
        return evaluate(QStringLiteral("document.body ? document.body.innerText : ''")).toString();
    }
    // Where the outline stands against the element of that id: "0,0,0,0" when exactly over it,
    // "none" when no outline shows.
    QString outlineAgainst(const QString &id)
    {
        // The differences are rounded, so that fractions of a pixel do not count, and joined in
        // the order left, top, width, height. A missing outline and a hidden one both give "none",
        // and that is settled before the element is looked up.
        return evaluate(
                   QStringLiteral("(function () {"
                                  "  var box = document.querySelector('vellix-outline');"
                                  "  if (!box || getComputedStyle(box).display === 'none') return 'none';"
                                  "  var a = box.getBoundingClientRect();"
                                  "  var b = document.getElementById('%1').getBoundingClientRect();"
                                  "  return [a.left - b.left, a.top - b.top, a.width - b.width,"
                                  "          a.height - b.height].map(Math.round).join();"
                                  "})()")
                       .arg(id))
            .toString();
    }
    // The middle of the element of that id, in the view's coordinates.
    QPoint centreOf(const QString &id)
    {
        // The rectangle is measured from the visible part of the page, not from its start. An
        // element out of sight gives a point outside the view, so it has to be scrolled to before
        // it can be clicked.
        const QVariantList box =
            evaluate(QStringLiteral("(function () {"
                                    "  var r = document.getElementById('%1').getBoundingClientRect();"
                                    "  return [r.left + r.width / 2, r.top + r.height / 2];"
                                    "})()")
                         .arg(id))
                .toList();
        // A script that failed gives no list of two numbers, and the result is then the point 0,0.
        return box.size() == 2 ? QPoint(qRound(box[0].toDouble()), qRound(box[1].toDouble())) : QPoint();
    }
    // A click of the mouse on the page, as the user gives it.
    void clickPage(const QPoint &pos, Qt::KeyboardModifiers modifiers)
    {
        // QWebEngineView takes its mouse events in an inner widget, which it names as its focus
        // proxy. A click sent to the view itself would not reach the page.
        QWidget *surface = view()->focusProxy() ? view()->focusProxy() : view();
        QTest::mouseClick(surface, Qt::LeftButton, modifiers, pos);
    }
    // Clicks a link through the page's script and waits for what follows.
    void clickLink(const QString &id)
    {
        // This returns when the script has answered, which may be before the link has led
        // anywhere. Callers that expect a page make their spy before this call and wait on it
        // afterwards.
        evaluate(QStringLiteral("document.getElementById('%1').click()").arg(id));
    }
};

class TestLivePreview : public QObject {
    Q_OBJECT

private slots:
    void onAndOffByMenuAndHotkey();
    void offAndOnAtOnceShowsThePage();
    void showsUnsavedTextWithoutWritingAFile();
    void resolvesAgainstTheDocumentsFolder_data();
    void resolvesAgainstTheDocumentsFolder();
    void encodingAsSaved_data();
    void encodingAsSaved();
    void scrollPositionHoldsAcrossUpdates();
    void caretOutlinesItsElement_data();
    void caretOutlinesItsElement();
    void outlineLeavesLayoutAlone();
    void ctrlClickPutsCaretAtTag();
    void ctrlClickBeforeTheUpdateFindsTheTagAsItIsNow_data();
    void ctrlClickBeforeTheUpdateFindsTheTagAsItIsNow();
    void keyboardStaysWithTheText();
    void windowKeptWhenThePreviewComes();
    void linksFollowTestModeRules_data();
    void linksFollowTestModeRules();
    void followedFileShownUntilTheTextChanges();
    void fileThePageCannotShowHoldsNothingUp();
    void savedUnderAnotherNameCountsFromItsFolder();
    void ringMovesShowTheCurrentDocument();
    void testModeTakesTheWholeArea();
    void settingAndSplitSurviveARestart();
    void displaySettingsOfTestMode();
    void scriptWithoutEndHoldsNothingUp_data();
    void scriptWithoutEndHoldsNothingUp();
    void largePage();
};

// Turns the preview on by its keys and off by its command, and checks each time that the option,
// the tick in the menu, the status line and the layout agree.
void TestLivePreview::onAndOffByMenuAndHotkey()
{
    PreviewFixture f;
    f.startWith({f.path("a.htm")});
    QAction *item = f.menu()->action(CmdOptionsLivePreview);
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
    QCOMPARE(item->text(), QStringLiteral("&Live Preview\tCtrl+Shift+V"));
    QVERIFY(!f.preview());

    // Sent to the text, where a user's keys would arrive, so this also shows that the editor does
    // not swallow the combination.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f.edit()->editorWidget(),
                    Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.app().livePreview, 1);
    QVERIFY(item->isChecked());
    QCOMPARE(f.status(), QStringLiteral(" Live Preview on."));
    QVERIFY(f.preview());
    // The checks above need no event loop, so the page cannot have been missed before this wait
    // begins.
    QVERIFY(f.waitShown());
    QVERIFY(f.pageText().contains(QStringLiteral("A text with bold words")));
    // Side by side: the text on the left, the page on the right, half and half.
    QCOMPARE(f.split()->orientation(), Qt::Horizontal);
    QVERIFY(f.preview()->isVisible());
    QWidget *documents = f.window->findChild<QStackedWidget *>();
    // The splitter's handle may leave an odd number of pixels to share, and then the halves differ
    // by one.
    QVERIFY(qAbs(documents->width() - f.preview()->width()) <= 1);
    // Both corners are mapped to the window, as positions within different parents could not be
    // compared.
    QVERIFY(documents->mapTo(f.window.get(), QPoint()).x() <
            f.preview()->mapTo(f.window.get(), QPoint()).x());
    QCOMPARE(f.edit()->text(), QByteArray(kPageA));

    QVERIFY(f.trigger(CmdOptionsLivePreview));
    QCOMPARE(f.app().livePreview, 0);
    QVERIFY(!item->isChecked());
    QCOMPARE(f.status(), QStringLiteral(" Live Preview off."));
    // The view may be deleted only when events are next handled, so its going is polled for, and
    // so is the width the text gets back.
    QTRY_VERIFY(!f.window->findChild<WebPreview *>());
    QTRY_COMPARE(documents->width(), f.split()->width());
}

// Two presses of the hotkey handled in one go (a quick double press, a key held down): the
// page that goes has not left yet when the new one comes, and the new one still shows.
void TestLivePreview::offAndOnAtOnceShowsThePage()
{
    PreviewFixture f;
    f.startWith({f.path("a.htm")});
    QVERIFY(f.turnOn());
    WebPreview *before = f.preview();
    const QList<int> sizes = f.split()->sizes();

    f.press(QKeySequence(QStringLiteral("Ctrl+Shift+V, Ctrl+Shift+V")));
    QCOMPARE(f.app().livePreview, 1);
    QCOMPARE(f.status(), QStringLiteral(" Live Preview on."));
    QVERIFY(f.preview() != before);
    QVERIFY(f.waitShown());
    QVERIFY(f.preview()->isVisible());
    QCOMPARE(f.split()->sizes(), sizes);
    QVERIFY(f.pageText().contains(QStringLiteral("A text with bold words")));
}

// The page shows what is typed, as it is typed, and nothing is written for it.
void TestLivePreview::showsUnsavedTextWithoutWritingAFile()
{
    PreviewFixture f;
    f.startWith({f.path("a.htm")});
    QVERIFY(f.turnOn());
    // Hidden files are listed too, so that a temporary copy under a name with a leading dot would
    // be noticed.
    const QStringList before = QDir(f.files.path()).entryList(QDir::Files | QDir::Hidden);

    f.caretBefore("</body>");
    // Made before the typing, so that no update can slip by between the last key and the wait.
    QSignalSpy shown(f.preview(), &PreviewView::pageShown);
    f.type(QStringLiteral("<p>Typed words</p>"));
    QVERIFY(shown.wait(kTimeout));
    QVERIFY(f.pageText().contains(QStringLiteral("Typed words")));
    QCOMPARE(QDir(f.files.path()).entryList(QDir::Files | QDir::Hidden), before);
    // The file on disk still has the old text while the editor counts as changed: what the page
    // shows can only have come from memory.
    QCOMPARE(FileFixture::readFile(f.path("a.htm")), QByteArray(kPageA));
    QVERIFY(f.edit()->isChanged());
    // The page has a scheme of its own but the document's path, and that path is what relative
    // links in it are resolved against.
    QCOMPARE(f.view()->url().scheme(), QStringLiteral("vellix-preview"));
    QCOMPARE(f.view()->url().path(), f.path("a.htm"));
}

void TestLivePreview::resolvesAgainstTheDocumentsFolder_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QByteArray>("text");

    const QByteArray page =
        "<html><head><link rel=\"stylesheet\" href=\"%1style.css\">"
        "<script src=\"%1code.js\"></script></head><body>"
        "<img id=\"dot\" src=\"%2images/dot.gif\"><p id=\"styled\">Styled</p></body></html>";
    QTest::newRow("a named document in a folder")
        << "sub/page.htm" << QByteArray(page).replace("%1", "").replace("%2", "../");
    QTest::newRow("an untitled document: the current directory")
        << QString() << QByteArray(page).replace("%1", "sub/").replace("%2", "");
}

void TestLivePreview::resolvesAgainstTheDocumentsFolder()
{
    QFETCH(QString, document);
    QFETCH(QByteArray, text);
    PreviewFixture f;
    f.writeFile(QStringLiteral("sub/style.css"), "#styled { color: rgb(1, 2, 3) }\n");
    f.writeFile(QStringLiteral("sub/code.js"), "window.fromScript = 'ran';\n");
    // The named file is written empty and its text set only in the editor below. The folder must
    // therefore come from the document's name and the page from the unsaved text.
    if (!document.isEmpty()) {
        f.writeFile(document, "");
        f.startWith({f.path(document)});
    }
    f.edit()->setText(text);
    QVERIFY(f.turnOn());
    // A picture that was not found has a natural width of 0; dot.gif is 3 pixels wide. The colour
    // and the variable after it prove in the same way that the style sheet was applied and the
    // script ran.
    QCOMPARE(f.evaluate(QStringLiteral("document.getElementById('dot').naturalWidth")).toInt(), 3);
    QCOMPARE(
        f.evaluate(QStringLiteral("getComputedStyle(document.getElementById('styled')).color")).toString(),
        QStringLiteral("rgb(1, 2, 3)"));
    QCOMPARE(f.evaluate(QStringLiteral("window.fromScript")).toString(), QStringLiteral("ran"));
}

void TestLivePreview::encodingAsSaved_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("characterSet");
    QTest::addColumn<QString>("shown");

    QTest::newRow("UTF-8") << QByteArray("<meta charset=\"utf-8\"><p id=\"t\">caf\xc3\xa9 \xe2\x82\xac</p>")
                           << "UTF-8" << QStringLiteral("caf\u00e9 \u20ac");
    // Nothing but the byte order mark tells the encoding here, so the mark has to reach the
    // browser.
    QTest::newRow("UTF-8 with BOM, no declaration")
        << QByteArray("\xef\xbb\xbf<p id=\"t\">caf\xc3\xa9</p>") << "UTF-8" << QStringLiteral("caf\u00e9");
    // The byte 0x80 is the euro sign in windows-1252 but a control character in ISO 8859-1, so
    // this row tells the two apart.
    QTest::newRow("declared windows-1252")
        << QByteArray("<meta charset=\"windows-1252\"><p id=\"t\">caf\xe9 \x80</p>") << "windows-1252"
        << QStringLiteral("caf\u00e9 \u20ac");
    QTest::newRow("declared Shift_JIS")
        << QByteArray("<meta charset=\"Shift_JIS\"><p id=\"t\">\x93\xfa\x96\x7b</p>") << "Shift_JIS"
        << QStringLiteral("\u65e5\u672c");
}

// The browser gets the bytes a save would write, and reads them in the encoding the page will
// be saved in; what is typed joins them in that encoding.
void TestLivePreview::encodingAsSaved()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, characterSet);
    QFETCH(QString, shown);
    PreviewFixture f;
    f.writeFile(QStringLiteral("encoded.htm"), file);
    f.startWith({f.path("encoded.htm")});
    QVERIFY(f.turnOn());
    QCOMPARE(f.evaluate(QStringLiteral("document.characterSet")).toString(), characterSet);
    QCOMPARE(f.evaluate(QStringLiteral("document.getElementById('t').textContent")).toString(), shown);

    f.caretBefore("</p>");
    QSignalSpy shownAgain(f.preview(), &PreviewView::pageShown);
    // Shift_JIS has no code for ü. In that row the character has to reach the page in some other
    // form than its plain bytes, and must still be shown as itself.
    f.edit()->insert(QStringLiteral(" \u00fc"));
    QVERIFY(shownAgain.wait(kTimeout));
    QCOMPARE(f.evaluate(QStringLiteral("document.getElementById('t').textContent")).toString(),
             shown + QStringLiteral(" \u00fc"));
}

void TestLivePreview::scrollPositionHoldsAcrossUpdates()
{
    PreviewFixture f;
    f.startWith({f.path("a.htm")});
    QVERIFY(f.turnOn());
    // The caret's element first: a caret moving to another element brings it into view.
    f.caretBefore("A text");
    // Waiting for the outline makes sure that the scrolling which a caret move brings is over. If
    // it came later, it would undo the scrollTo() below.
    QTRY_COMPARE_WITH_TIMEOUT(f.outlineAgainst(QStringLiteral("one")), QStringLiteral("0,0,0,0"), kTimeout);
    f.evaluate(QStringLiteral("window.scrollTo(0, 1500)"));
    QTRY_COMPARE_WITH_TIMEOUT(f.evaluate(QStringLiteral("window.scrollY")).toInt(), 1500, kTimeout);

    QSignalSpy shown(f.preview(), &PreviewView::pageShown);
    // Typed within the paragraph that already has the outline, so the caret's element stays the
    // same and gives no cause to scroll.
    f.type(QStringLiteral("Changed. "));
    QVERIFY(shown.wait(kTimeout));
    QVERIFY(f.pageText().contains(QStringLiteral("Changed. A text")));
    // Compared once, without retrying: by the time the new page counts as shown it must already be
    // back at 1500.
    QCOMPARE(f.evaluate(QStringLiteral("window.scrollY")).toInt(), 1500);
}

void TestLivePreview::caretOutlinesItsElement_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("id");

    QTest::newRow("in a heading") << QByteArray("Page A</h1>") << "head";
    QTest::newRow("in a paragraph") << QByteArray("A text") << "one";
    // The caret lands inside the bold words, between "bold " and "words". The innermost element
    // counts, not the paragraph around it.
    QTest::newRow("in bold within it") << QByteArray("words</b>") << "bold";
    // A caret right before the < of a start tag already belongs to that tag's element.
    QTest::newRow("at a start tag") << QByteArray("<b id") << "bold";
    // Right behind </b> the caret is out of the bold element and in the paragraph again.
    QTest::newRow("after bold, in the paragraph") << QByteArray(" in it") << "one";
    // The item is closed by no tag of its own; its end is implied by </ul>.
    QTest::newRow("list item without an end tag") << QByteArray("second item") << "item2";
    QTest::newRow("far down, scrolled to") << QByteArray("Far down") << "far";
    // The caret stands between the paragraph's end and the list, where only the body encloses it.
    // The empty id marks the row that expects no outline.
    QTest::newRow("between blocks: the body, no outline") << QByteArray("\n<ul") << QString();
}

// Checked in the page: the outline stands exactly over the element, and one out of sight comes
// into view.
void TestLivePreview::caretOutlinesItsElement()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, id);
    PreviewFixture f;
    f.startWith({f.path("a.htm")});
    QVERIFY(f.turnOn());

    f.caretBefore(before);
    // "none" is also the answer before any outline has been drawn, so it would prove nothing by
    // itself. An outline is first brought onto the paragraph, and the caret then moved back to see
    // it go.
    if (id.isEmpty()) {
        f.caretBefore("A text");
        QTRY_COMPARE_WITH_TIMEOUT(f.outlineAgainst(QStringLiteral("one")), QStringLiteral("0,0,0,0"),
                                  kTimeout);
        f.caretBefore(before);
        QTRY_COMPARE_WITH_TIMEOUT(f.outlineAgainst(QStringLiteral("one")), QStringLiteral("none"), kTimeout);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(f.outlineAgainst(id), QStringLiteral("0,0,0,0"), kTimeout);
    // Gives the element's top and bottom and the height of the visible part, to be compared in the
    // check below.
    const QString inView = QStringLiteral("(function () {"
                                          "  var r = document.getElementById('%1').getBoundingClientRect();"
                                          "  return [r.top, r.bottom, window.innerHeight].join();"
                                          "})()")
                               .arg(id);
    QTRY_VERIFY2_WITH_TIMEOUT(
        [&] {
            const QStringList edges = f.evaluate(inView).toString().split(QLatin1Char(','));
            // A failed script gives an empty text, which splits into one piece, so the count is
            // checked before the pieces are read. One pixel is allowed at the bottom for
            // fractions.
            return edges.size() == 3 && edges[0].toDouble() >= 0 &&
                   edges[1].toDouble() <= edges[2].toDouble() + 1;
        }(),
        qPrintable(f.evaluate(inView).toString()), kTimeout);
}

// The outline is no part of the page: nothing moves or grows, and the body does not hold it.
void TestLivePreview::outlineLeavesLayoutAlone()
{
    PreviewFixture f;
    f.startWith({f.path("a.htm")});
    QVERIFY(f.turnOn());
    // Takes the size of the whole page, the number of the body's children and the place of every
    // element within the body. Adding scrollY makes a place independent of scrolling: an element
    // with its top at 600 after scrolling by 2600 counts as 3200, as it did before. Without that,
    // moving to the last paragraph would change every entry.
    const QString layout = QStringLiteral(
        "[document.documentElement.scrollHeight, document.documentElement.scrollWidth,"
        " document.body.children.length].concat(Array.from(document.querySelectorAll('body *')).map("
        "   function (e) { var r = e.getBoundingClientRect(); return r.left + ':' + (r.top + scrollY); "
        "})).join()");
    const QString before = f.evaluate(layout).toString();
    f.caretBefore("second item");
    QTRY_COMPARE_WITH_TIMEOUT(f.outlineAgainst(QStringLiteral("item2")), QStringLiteral("0,0,0,0"), kTimeout);
    f.caretBefore("Far down");
    QTRY_COMPARE_WITH_TIMEOUT(f.outlineAgainst(QStringLiteral("far")), QStringLiteral("0,0,0,0"), kTimeout);
    QCOMPARE(f.evaluate(layout).toString(), before);
    // outlineAgainst() searches the whole document and found the outline, so it stands outside the
    // body.
    QCOMPARE(f.evaluate(QStringLiteral("document.body.querySelectorAll('vellix-outline').length")).toInt(),
             0);
}

// Ctrl+click on an element puts the caret at its start tag and shows it in the text; a link
// clicked so is not followed.
void TestLivePreview::ctrlClickPutsCaretAtTag()
{
    PreviewFixture f;
    f.startWith({f.path("a.htm")});
    QVERIFY(f.turnOn());
    // Starts the caret at 0, so that finding it at a tag later can only be the work of the click.
    f.edit()->setSelection(0, 0);
    const QByteArray text = f.edit()->text();

    f.clickPage(f.centreOf(QStringLiteral("bold")), Qt::ControlModifier);
    // The click goes through the renderer process and its answer comes back later, hence the
    // retrying. Once the cursor is there, the anchor must be at the same place: the tag is pointed
    // at, not selected.
    QTRY_COMPARE_WITH_TIMEOUT(f.edit()->selection(EditControl::CursorSel), int(text.indexOf("<b id")),
                              kTimeout);
    QCOMPARE(f.edit()->selection(EditControl::AnchorSel), int(text.indexOf("<b id")));
    QTRY_COMPARE_WITH_TIMEOUT(f.outlineAgainst(QStringLiteral("bold")), QStringLiteral("0,0,0,0"), kTimeout);

    // Far down, out of the text's sight: the text scrolls to it.
    f.evaluate(QStringLiteral("document.getElementById('far').scrollIntoView()"));
    // The position for the click is measured next, so the scrolling has to be done first; a point
    // taken too early would miss the paragraph.
    QTRY_VERIFY_WITH_TIMEOUT(f.evaluate(QStringLiteral("window.scrollY")).toInt() > 1000, kTimeout);
    f.clickPage(f.centreOf(QStringLiteral("far")), Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(f.edit()->selection(EditControl::CursorSel), int(text.indexOf("<p id=\"far\"")),
                              kTimeout);

    f.evaluate(QStringLiteral("window.scrollTo(0, 0)"));
    QTRY_COMPARE_WITH_TIMEOUT(f.evaluate(QStringLiteral("window.scrollY")).toInt(), 0, kTimeout);
    f.clickPage(f.centreOf(QStringLiteral("b")), Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(f.edit()->selection(EditControl::CursorSel), int(text.indexOf("<a id=\"b\"")),
                              kTimeout);
    // The clicked element is a link to sub/b.htm. One document in the ring and the unchanged path
    // show that it was not followed.
    QCOMPARE(ringCount(f.ring()), 1);
    QCOMPARE(f.view()->url().path(), f.path("a.htm"));

    // Without Ctrl, nothing of the text moves.
    f.clickPage(f.centreOf(QStringLiteral("one")), Qt::NoModifier);
    // Nothing is expected to happen, so there is no signal to wait for; the pause gives a wrong
    // move of the caret time to arrive.
    QTest::qWait(200);
    QCOMPARE(f.edit()->selection(EditControl::CursorSel), int(text.indexOf("<a id=\"b\"")));
}

void TestLivePreview::ctrlClickBeforeTheUpdateFindsTheTagAsItIsNow_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("typed");

    const QByteArray page = kPageA;
    const QByteArray beyondAscii = QByteArray("<p>\xc3\xa7\xe2\x82\xac\xf0\x9f\x98\x80</p>\r\n") +
                                   QByteArray(kPageA).replace("\n", "\r\n");
    QTest::newRow("typed before it") << page << QByteArray("A text") << 0
                                     << QStringLiteral("Some more words. ");
    QTest::newRow("beyond ASCII typed before it")
        << page << QByteArray("A text") << 0 << QStringLiteral("\u00e7\u00e9\u20ac\U0001F600 ");
    QTest::newRow("typed in a page of CR LF beyond ASCII")
        << beyondAscii << QByteArray("A text") << 0 << QStringLiteral("\u00e9\U0001F600 more ");
    QTest::newRow("deleted before it") << page << QByteArray("A text") << 7 << QString();
    QTest::newRow("a tag begun before it") << page << QByteArray("A text") << 0 << QStringLiteral("<i>x");
    QTest::newRow("typed after it") << page << QByteArray("Far down") << 0 << QStringLiteral("More ");
}

// The page shown is the text as it was before the latest keys: the caret goes to the tag where
// it stands now, not where it stood then.
void TestLivePreview::ctrlClickBeforeTheUpdateFindsTheTagAsItIsNow()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, before);
    QFETCH(int, removed);
    QFETCH(QString, typed);
    PreviewFixture f;
    f.writeFile(QStringLiteral("clicked.htm"), page);
    f.startWith({f.path("clicked.htm")});
    QVERIFY(f.turnOn());
    const QPoint bold = f.centreOf(QStringLiteral("bold"));

    const QByteArray loaded = f.edit()->text();
    const int at = int(QString::fromUtf8(loaded.left(loaded.indexOf(before))).toUcs4().size());
    f.edit()->setSelection(at, at + removed);
    if (removed > 0)
        f.press(QKeySequence(Qt::Key_Delete));
    f.type(typed);
    QSignalSpy shown(f.preview(), &PreviewView::pageShown);
    f.clickPage(bold, Qt::ControlModifier);
    const QByteArray text = f.edit()->text();
    const int tag = int(QString::fromUtf8(text.left(text.indexOf("<b id"))).toUcs4().size());
    // The page answers a click at once: it is loaded.
    QTRY_COMPARE_WITH_TIMEOUT(f.edit()->selection(EditControl::CursorSel), tag, 5000);
    QCOMPARE(f.edit()->textRange(tag, 5), QByteArray("<b id"));
    // Clicked before the page was brought up to date.
    QVERIFY(shown.isEmpty());
}

// The keyboard stays in the text while the page loads, is brought up to date and is clicked.
void TestLivePreview::keyboardStaysWithTheText()
{
    PreviewFixture f;
    f.startWith({f.path("a.htm")});
    f.window->activateWindow();
    // Only an active window has a focus widget, so the checks of the focus would mean nothing
    // before this.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QWidget *text = f.edit()->editorWidget();
    QCOMPARE(QApplication::focusWidget(), text);

    QVERIFY(f.turnOn());
    QCOMPARE(QApplication::focusWidget(), text);
    f.caretBefore("A text");
    QSignalSpy shown(f.preview(), &PreviewView::pageShown);
    f.type(QStringLiteral("abc"));
    QVERIFY(shown.wait(kTimeout));
    QCOMPARE(QApplication::focusWidget(), text);
    // A plain click would normally give a web view the keyboard.
    f.clickPage(f.centreOf(QStringLiteral("one")), Qt::NoModifier);
    QTest::qWait(200);
    QCOMPARE(QApplication::focusWidget(), text);
    f.type(QStringLiteral("d"));
    // The d follows abc directly, so neither the update nor the click has moved the caret.
    QVERIFY(f.edit()->text().contains("abcdA text"));
}

// The window was readied for the engine before it was first shown: the preview's page does not
// make it anew (which takes it off the screen for a moment and loses the keyboard), whether it
// comes with the window or later.
void TestLivePreview::windowKeptWhenThePreviewComes()
{
    PreviewFixture f;
    f.startWith({f.path("a.htm")});
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // A window that is made anew gets another native id, so an equal id before and after means it
    // was kept.
    const WId before = f.window->winId();
    QVERIFY(f.turnOn());
    QCOMPARE(f.window->winId(), before);
    QCOMPARE(QApplication::activeWindow(), f.window.get());
    QCOMPARE(QApplication::focusWidget(), f.edit()->editorWidget());

    // Saves the option while it is on, so that the window started next brings its preview along
    // without a command.
    QVERIFY(f.trigger(CmdOptionsSave));
    f.startWith({f.path("a.htm")});
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // The restart makes a new window with an id of its own, so the comparison needs a new starting
    // value.
    const WId restarted = f.window->winId();
    QVERIFY(f.waitShown());
    QCOMPARE(f.window->winId(), restarted);
    QCOMPARE(QApplication::focusWidget(), f.edit()->editorWidget());
    f.type(QStringLiteral("x"));
    QVERIFY(f.edit()->text().startsWith("x<html>"));
}

// A row with a status expects the link to be refused: the page, the ring and the current document
// stay. A row without one expects the linked page to be shown, and ring and current then tell
// whether the file was also loaded as a document.
void TestLivePreview::linksFollowTestModeRules_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("followLinks");
    QTest::addColumn<bool>("bOpen");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("ring");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("shown");

    QTest::newRow("not a file") << "web" << 0 << false << " Vellix can only load local URL's." << 1 << "a.htm"
                                << "A text";
    QTest::newRow("missing file") << "missing" << 0 << false << " The URL cannot be found!" << 1 << "a.htm"
                                  << "A text";
    // Refused even with followLinks at 2, which would load a local file.
    QTest::newRow("a file on another host")
        << "remote" << 2 << false << " The URL cannot be found!" << 1 << "a.htm"
        << "A text";
    // The page and the document part here: sub/b.htm is shown while a.htm stays current and alone
    // in the ring.
    QTest::newRow("0: only shown") << "b" << 0 << false << "" << 1 << "a.htm"
                                   << "B text";
    QTest::newRow("1: loaded and made current") << "b" << 1 << false << "" << 2 << "sub/b.htm"
                                                << "B text";
    QTest::newRow("2: loaded and made current") << "b" << 2 << false << "" << 2 << "sub/b.htm"
                                                << "B text";
    // The same option value as in the row "0: only shown", but the file is already open, so it
    // becomes current and the ring keeps its two documents.
    QTest::newRow("open in the ring: made current") << "b" << 0 << true << "" << 2 << "sub/b.htm"
                                                    << "B text";
}

// Local files only; "followLinks" says whether a followed file comes into the ring.
void TestLivePreview::linksFollowTestModeRules()
{
    QFETCH(QString, id);
    QFETCH(int, followLinks);
    QFETCH(bool, bOpen);
    QFETCH(QString, status);
    QFETCH(int, ring);
    QFETCH(QString, current);
    QFETCH(QString, shown);
    PreviewFixture f;
    if (bOpen) {
        // The file named last becomes the current one, so a.htm comes second for the click to
        // start from it.
        f.startWith({f.path("sub/b.htm"), f.path("a.htm")});
        QCOMPARE(f.ring().current()->fileName, f.path("a.htm"));
    } else {
        f.startWith({f.path("a.htm")});
    }
    f.app().options.followLinks = followLinks;
    QVERIFY(f.turnOn());
    // Turning the preview on has left its own message; it is cleared so that a status found later
    // belongs to the link.
    f.window->showStatus(QString(), 0);

    QSignalSpy pages(f.preview(), &PreviewView::pageShown);
    f.clickLink(id);
    // A refused link brings no new page, so waiting for one would only run into the timeout; the
    // message is the sign to wait for. Its countdown still stands at the full 30, since the
    // fixture has stopped the timer.
    if (!status.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(f.status(), status, kTimeout);
        QCOMPARE(f.app().statusTicks, 30);
    } else {
        QVERIFY(pages.wait(kTimeout));
    }
    QCOMPARE(ringCount(f.ring()), ring);
    QCOMPARE(f.ring().current()->fileName, f.path(current));
    QVERIFY(f.pageText().contains(shown));
    if (shown == QLatin1String("B text"))
        QTRY_VERIFY_WITH_TIMEOUT(f.view()->url().toString().endsWith(QLatin1String("#top")), kTimeout);
}

// A file shown from disk stays until the text changes: then the page is the document's again.
void TestLivePreview::followedFileShownUntilTheTextChanges()
{
    PreviewFixture f;
    f.startWith({f.path("a.htm")});
    QVERIFY(f.turnOn());
    QSignalSpy pages(f.preview(), &PreviewView::pageShown);
    // The options are left as they start, with which the link only shows the file. The document
    // stays a.htm, and that is where the typing below goes.
    f.clickLink(QStringLiteral("b"));
    QVERIFY(pages.wait(kTimeout));
    QVERIFY(f.pageText().contains(QStringLiteral("B text")));
    QCOMPARE(f.view()->url().path(), f.path("sub/b.htm"));

    f.caretBefore("A text");
    f.type(QStringLiteral("New "));
    // Polled on the text rather than on the next signal, as several keys may bring more than one
    // update.
    QTRY_VERIFY_WITH_TIMEOUT(f.pageText().contains(QStringLiteral("New A text")), kTimeout);
    QCOMPARE(f.view()->url().path(), f.path("a.htm"));
}

// A followed file the engine would save rather than show fails to load, and the page follows
// the text again as soon as it changes.
void TestLivePreview::fileThePageCannotShowHoldsNothingUp()
{
    PreviewFixture f;
    f.writeFile(QStringLiteral("data.zip"), QByteArray("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10));
    f.startWith({f.path("a.htm")});
    f.edit()->setText(QByteArray(kPageA).replace("sub/b.htm#top", "data.zip"));
    QVERIFY(f.turnOn());
    f.window->showStatus(QString(), 0);

    QSignalSpy pages(f.preview(), &PreviewView::pageShown);
    f.clickLink(QStringLiteral("b"));
    QVERIFY(QTest::qWaitFor([&pages] { return pages.count() > 0; }, kTimeout));
    QCOMPARE(pages.first().first().toBool(), false);
    QCOMPARE(f.status(), QStringLiteral(" Error loading HTML file!"));

    f.caretBefore("A text");
    f.type(QStringLiteral("New "));
    QTRY_VERIFY_WITH_TIMEOUT(f.pageText().contains(QStringLiteral("New A text")), kTimeout);
}

// Saved as another file, an untitled page's links count from that file's folder at once.
void TestLivePreview::savedUnderAnotherNameCountsFromItsFolder()
{
    PreviewFixture f;
    // No startWith() here: the fixture's first window holds the untitled document this test needs.
    f.edit()->setText("<p><img id=\"dot\" src=\"images/dot.gif\"></p>");
    QVERIFY(f.turnOn());
    QCOMPARE(f.evaluate(QStringLiteral("document.getElementById('dot').naturalWidth")).toInt(), 3);

    QSignalSpy pages(f.preview(), &PreviewView::pageShown);
    // The answer has to be ready before the command, because Save As asks for the name while it
    // runs.
    f.prompts.answerFile(f.path("sub/saved.htm"));
    QVERIFY(f.trigger(CmdFileSaveAs));
    QCOMPARE(f.ring().current()->fileName, f.path("sub/saved.htm"));
    QVERIFY(pages.wait(kTimeout));
    QCOMPARE(f.view()->url().path(), f.path("sub/saved.htm"));
    // The text is unchanged, but images/dot.gif now means sub/images/dot.gif, which does not
    // exist. The width of 0 proves that the page was loaded again from the new folder.
    QCOMPARE(f.evaluate(QStringLiteral("document.getElementById('dot').naturalWidth")).toInt(), 0);
}

void TestLivePreview::ringMovesShowTheCurrentDocument()
{
    PreviewFixture f;
    f.startWith({f.path("a.htm"), f.path("sub/b.htm")});
    QCOMPARE(f.ring().current()->fileName, f.path("sub/b.htm"));
    QVERIFY(f.turnOn());
    QVERIFY(f.pageText().contains(QStringLiteral("B text")));

    QSignalSpy pages(f.preview(), &PreviewView::pageShown);
    // Alt and minus go back in the ring, from the second file to the first.
    QTest::keyClick(f.edit()->editorWidget(), Qt::Key_Minus, Qt::AltModifier);
    QCOMPARE(f.ring().current()->fileName, f.path("a.htm"));
    QVERIFY(pages.wait(kTimeout));
    QVERIFY(f.pageText().contains(QStringLiteral("A text")));

    QVERIFY(f.trigger(CmdFileRingRight));
    // Typed at once, without waiting for the page of sub/b.htm. The change of document and the
    // edit may fall into one update, and the page must still end up with both.
    f.caretBefore("B text");
    f.type(QStringLiteral("Edited "));
    QTRY_VERIFY_WITH_TIMEOUT(f.pageText().contains(QStringLiteral("Edited B text")), kTimeout);
}

// Test! takes the whole area; Write! gives the preview its place back, as it was.
void TestLivePreview::testModeTakesTheWholeArea()
{
    PreviewFixture f;
    f.startWith({f.path("a.htm")});
    QVERIFY(f.turnOn());
    // Kept to compare later: test mode may hide the preview but not replace it.
    WebPreview *preview = f.preview();

    QVERIFY(f.trigger(CmdTest));
    QCOMPARE(f.app().testMode, 1);
    // The viewer is there once the command has returned, and its page loads only afterwards, so
    // the spy is in time.
    QSignalSpy loaded(f.window->testMode().viewer(), &Viewer::loadFinished);
    QVERIFY(loaded.wait(kTimeout));
    QVERIFY(!preview->isVisible());
    QTRY_COMPARE(f.window->testMode().viewer()->width(), f.split()->width());
    QVERIFY(!f.menu()->isAvailable(CmdOptionsLivePreview));
    // The menu item is out of use in test mode, and its keys must be too: the option stays at 1.
    QTest::keyClick(f.window->testMode().viewer(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.app().livePreview, 1);

    QSignalSpy pages(preview, &PreviewView::pageShown);
    QVERIFY(f.trigger(CmdTest));
    QCOMPARE(f.app().testMode, 0);
    QCOMPARE(f.preview(), preview);
    QVERIFY(preview->isVisible());
    QVERIFY(f.edit()->isVisible());
    QVERIFY(pages.wait(kTimeout));
    QVERIFY(f.pageText().contains(QStringLiteral("A text")));
    // Test mode's copy of the document must not be left behind in the site's folder.
    QVERIFY(!QFile::exists(f.path("VIEWTEMP.HTM")));
}

// Turned on and split below the text, saved, and so again at the next start.
void TestLivePreview::settingAndSplitSurviveARestart()
{
    PreviewFixture f;
    f.startWith({f.path("a.htm")});
    QVERIFY(f.turnOn());
    // A QSplitter's handle 0 is hidden; handle 1 is the one between the text and the page.
    QSplitterHandle *handle = f.split()->handle(1);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), handle->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(handle, &event);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QApplication::activePopupWidget()->findChild<QAction *>(QStringLiteral("pageBelow"))->trigger();
    // Triggering an action from code does not close its menu, and an open popup would keep the
    // input to itself.
    QApplication::activePopupWidget()->close();
    QCOMPARE(f.split()->orientation(), Qt::Vertical);
    QVERIFY(f.trigger(CmdOptionsSave));

    f.startWith({f.path("a.htm")});
    QCOMPARE(f.app().livePreview, 1);
    QVERIFY(f.menu()->isChecked(CmdOptionsLivePreview));
    QVERIFY(f.preview());
    QCOMPARE(f.split()->orientation(), Qt::Vertical);
    QVERIFY(f.waitShown());
    QVERIFY(f.pageText().contains(QStringLiteral("A text")));
    QVERIFY(f.preview()->mapTo(f.window.get(), QPoint()).y() > f.edit()->mapTo(f.window.get(), QPoint()).y());

    // Off, and closed: kept off, as the options ask on close.
    QVERIFY(f.trigger(CmdOptionsLivePreview));
    f.window->close();
    QVERIFY(f.window->hasEnded());
    f.startWith({f.path("a.htm")});
    QCOMPARE(f.app().livePreview, 0);
    QVERIFY(!f.preview());
}

// The viewer's settings are test mode's, read at each update.
void TestLivePreview::displaySettingsOfTestMode()
{
    PreviewFixture f;
    f.startWith({f.path("a.htm")});
    // Set before the preview is turned on, so the very first page must already follow them.
    f.app().loadGraphics = 0;
    f.app().options.underlineLinks = 0;
    f.app().options.viewerFontName = 2;
    QVERIFY(f.turnOn());
    QCOMPARE(f.evaluate(QStringLiteral("document.getElementById('dot').naturalWidth")).toInt(), 0);
    QCOMPARE(f.evaluate(QStringLiteral("getComputedStyle(document.getElementById('b')).textDecorationLine"))
                 .toString(),
             QStringLiteral("none"));
    QCOMPARE(
        f.evaluate(QStringLiteral("getComputedStyle(document.getElementById('one')).fontFamily")).toString(),
        QStringLiteral("monospace"));

    // Pictures are allowed again, but the page on show need not change for it. The typing below
    // brings the update that reads the new setting.
    QVERIFY(f.trigger(CmdOptionsLoadGraphics));
    QSignalSpy pages(f.preview(), &PreviewView::pageShown);
    f.caretBefore("A text");
    f.type(QStringLiteral("x"));
    QVERIFY(pages.wait(kTimeout));
    QTRY_COMPARE_WITH_TIMEOUT(
        f.evaluate(QStringLiteral("document.getElementById('dot').naturalWidth")).toInt(), 3, kTimeout);
}

void TestLivePreview::scriptWithoutEndHoldsNothingUp_data()
{
    QTest::addColumn<QByteArray>("page");
    // The first page never finishes loading, as its script blocks the parser. The second one loads
    // and then hangs, since a timer of 0 runs only after the load handler has returned.
    QTest::newRow("a loop while it loads")
        << QByteArray("<html><body><p>Loading</p><script>while (true) {}</script></body></html>\n");
    QTest::newRow("a loop once loaded")
        << QByteArray("<html><body onload=\"setTimeout(function () { while (true) {} }, 0)\"><p>Loaded</p>"
                      "</body></html>\n");
}

// A script typed half way may run for ever: the keyboard stays with the text, and once the
// script is mended the page shows again, in a page of its own (the old renderer is held).
void TestLivePreview::scriptWithoutEndHoldsNothingUp()
{
    QFETCH(QByteArray, page);
    PreviewFixture f;
    f.writeFile(QStringLiteral("hang.htm"), page);
    f.startWith({f.path("hang.htm")});
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // Not turnOn(), which waits for a page to be shown: the first row's page never gets that far.
    QVERIFY(f.trigger(CmdOptionsLivePreview));
    QVERIFY(f.preview());
    QWebEnginePage *hung = f.view()->page();
    // The process id is 0 until the page has a renderer. It is kept as a number because the page
    // itself may be gone when it is needed again.
    QVERIFY(QTest::qWaitFor([hung] { return hung->renderProcessPid() > 0; }, kTimeout));
    const qint64 renderer = hung->renderProcessPid();
    // No signal tells that a script has begun to loop, so it is given half a second to do so.
    QTest::qWait(500);

    // With everything selected, the first key replaces the whole text, loop included.
    f.edit()->setSelection(0, f.edit()->textLength());
    f.type(QStringLiteral("<p id=\"mended\">Mended</p>"));
    QCOMPARE(f.edit()->text(), QByteArray("<p id=\"mended\">Mended</p>"));
    QCOMPARE(QApplication::focusWidget(), f.edit()->editorWidget());
    QSignalSpy shown(f.preview(), &PreviewView::pageShown);
    // The hung page may first be reported as not loaded, so the last signal counts and not the
    // first. The count is checked before last(), which needs a list that is not empty.
    QTRY_VERIFY_WITH_TIMEOUT(shown.count() > 0 && shown.last().first().toBool(), kTimeout);
    // Another process id means that the new page does not depend on the renderer that is still
    // looping.
    QVERIFY(f.view()->page()->renderProcessPid() != renderer);
    QVERIFY(f.pageText().contains(QStringLiteral("Mended")));
    f.caretBefore("Mended");
    QTRY_COMPARE_WITH_TIMEOUT(f.outlineAgainst(QStringLiteral("mended")), QStringLiteral("0,0,0,0"),
                              kTimeout);
    // The held renderer is ended with its page.
    QVERIFY(WebWindowFixture::rendererEnds(renderer));
}

// A page of a megabyte shows whole, and the caret still finds its element.
void TestLivePreview::largePage()
{
    PreviewFixture f;
    QByteArray page = "<html><body><table>\n";
    // Rows are added until the text reaches 1 << 20 = 1048576 bytes. At 32 to 40 bytes a row that
    // makes more than 26000 of them, so row 5000 is well inside.
    for (int i = 0; page.size() < (1 << 20); ++i)
        page += "<tr><td id=\"r" + QByteArray::number(i) + "\">Row " + QByteArray::number(i) + "</td></tr>\n";
    page += "</table><p id=\"last\">The last words</p></body></html>\n";
    f.writeFile(QStringLiteral("large.htm"), page);
    f.startWith({f.path("large.htm")});
    QVERIFY(f.turnOn());
    QCOMPARE(f.evaluate(QStringLiteral("document.getElementById('last').textContent")).toString(),
             QStringLiteral("The last words"));
    // The browser puts a tbody around the rows that the text does not have, and the caret's
    // element must be found in spite of it.
    f.caretBefore("Row 5000<");
    QTRY_COMPARE_WITH_TIMEOUT(f.outlineAgainst(QStringLiteral("r5000")), QStringLiteral("0,0,0,0"), kTimeout);
}

int main(int argc, char *argv[])
{
    // The order counts: this runs while there is no QApplication yet, so that what it sets is in
    // place when the application and the engine start.
    prepareViewerEnvironment();
    QApplication app(argc, argv);
    TestLivePreview test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_livepreview.moc"
