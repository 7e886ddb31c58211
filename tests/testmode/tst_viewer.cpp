/*
 * Runs WebViewer against the real Qt WebEngine with small local pages and checks loading, links,
 * display settings, printing and the start-up environment. QtTest gives each test, and each row of
 * a data table, a fresh viewer on screen. Tests drive it through its own methods and signals, then
 * look behind it by finding the engine's view inside it and running scripts in its page. Answers
 * from the page and most signals come through the event loop, so tests wait or poll with one
 * shared time limit. The environment has to be prepared before the application object exists.
 */
#include "print/pdfprintersource.h"
#include "testmode/web/viewerenvironment.h"
#include "testmode/web/webviewer.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>
#include <QtWebEngineCore/qtwebenginecoreversion.h>

#include <memory>
#include <unistd.h>

// VELLIX_FIXTURES has to be a string literal given by the build, because it is joined to
// "/testmode" at compile time.
static const QString kFixtures = QStringLiteral(VELLIX_FIXTURES "/testmode");
// The engine starts a renderer process for each new page: generous, never a fixed sleep.
static constexpr int kTimeout = 30000;
// Written once in main() before the environment is prepared, and read by sandboxIsOffOnlyForRoot()
// to know whether its check means anything.
static bool s_sandboxChoiceGiven = false;

// A null fragment leaves the URL without one. An empty fragment that is not null would still add a
// bare '#', and the result would no longer equal the plain file URL.
static QUrl fixtureUrl(const QString &name, const QString &fragment = QString())
{
    QUrl url = QUrl::fromLocalFile(kFixtures + QLatin1Char('/') + name);
    if (!fragment.isNull())
        url.setFragment(fragment);
    return url;
}

// The search goes through all descendants, so the view may sit at any depth, but it must belong to
// the viewer's object tree. Callers use the result at once, so the viewer must already have its
// view.
static QWebEngineView *engineView(WebViewer &viewer)
{
    return viewer.findChild<QWebEngineView *>();
}

// Runs script in the page and waits for its value.
static QVariant evaluate(WebViewer &viewer, const QString &script)
{
    struct Answer {
        QVariant value;
        bool done = false;
    };
    // The callback holds its own share of the answer. If the wait runs out and this function
    // returns, a late reply still writes into living memory instead of a dead stack frame.
    auto answer = std::make_shared<Answer>();
    engineView(viewer)->page()->runJavaScript(script, [answer](const QVariant &value) {
        answer->value = value;
        answer->done = true;
    });
    // Waiting runs the event loop, which is what lets the reply arrive. After a timeout the value
    // stays invalid, so callers read it as an empty string or 0.
    if (!QTest::qWaitFor([answer] { return answer->done; }, kTimeout))
        qWarning("No answer from the page to: %s", qPrintable(script));
    return answer->value;
}

// A missing or unreadable file gives the same empty result as an empty one, so isCompletePdf() can
// be polled before the file exists.
static QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening for writing cuts off the old content. The file is closed on return, so the bytes are out
// of Qt's buffer before a caller starts a load.
static bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A PDF file that its writer has closed.
static bool isCompletePdf(const QString &path)
{
    // The header comes first and the end marker last, so a file still being written fails the
    // second test. Trimming allows for a line end after the marker.
    const QByteArray bytes = readFile(path);
    return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
}

static int pdfPageCount(const QString &path)
{
    // The word boundary keeps "/Type /Pages", the node that groups pages, out of the count. The
    // raw bytes are searched, so page objects count only where they are stored uncompressed.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page\\b"));
    return int(QString::fromLatin1(readFile(path)).count(page));
}

// QtTest calls init() and cleanup() around each test function and around each row that a matching
// _data slot supplies, so no viewer state passes from one row to the next.
class TestViewer : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadsLocalPage_data();
    void loadsLocalPage();
    void reportsFailedLoad_data();
    void reportsFailedLoad();
    void relativeFileUrlCountsFromCurrentDirectory();
    void reachedUrlIsTheOneLoadedUnlessSet();
    void readsFileAgainWhenOnlyFragmentDiffers_data();
    void readsFileAgainWhenOnlyFragmentDiffers();

    void reportsActivatedLinkWithoutFollowing_data();
    void reportsActivatedLinkWithoutFollowing();
    void reportsLinkUnderPointer();

    void appliesFontSettings_data();
    void appliesFontSettings();
    void underlinesLinksAsChosen_data();
    void underlinesLinksAsChosen();
    void loadsGraphicsAsChosen_data();
    void loadsGraphicsAsChosen();

    void printsPageToPdf();
    void refusesPrintWithoutPrinterOrWhilePrinting();
    void printOutlivesViewer();

    void versionIsTheEngines();
    void libraryMakesThisViewer();
    void sandboxIsOffOnlyForRoot();

private:
    bool load(const QUrl &url);

    // Owned here from init() to cleanup(). printOutlivesViewer() empties it early, after which the
    // reset in cleanup() does nothing.
    std::unique_ptr<WebViewer> m_viewer;
    // The current directory belongs to the whole process, and some tests change it; without
    // putting it back, later tests would start in the fixtures folder.
    QString m_savedDir;
};

void TestViewer::init()
{
    m_savedDir = QDir::currentPath();
    m_viewer = std::make_unique<WebViewer>();
    // A fixed size keeps page layout the same from test to test, and keeps the point (700, 500)
    // used by reportsLinkUnderPointer() inside the window.
    m_viewer->resize(800, 600);
    m_viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
}

void TestViewer::cleanup()
{
    // Without this, the next init() would build its new viewer while the old one and its engine
    // were still alive.
    m_viewer.reset();
    QDir::setCurrent(m_savedDir);
}

// Loads url and tells whether exactly one report came, a successful one.
bool TestViewer::load(const QUrl &url)
{
    QSignalSpy finished(m_viewer.get(), &Viewer::loadFinished);
    m_viewer->load(url);
    // wait() looks for a signal that comes after it starts, so the report has to arrive through
    // the event loop. One sent from within load() itself would be in the spy but still end in a
    // timeout here.
    if (!finished.wait(kTimeout))
        return false;
    return finished.count() == 1 && finished.at(0).at(0).toBool();
}

void TestViewer::loadsLocalPage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");

    QTest::newRow("page with a title") << "links.html"
                                       << "A page with links";
    // The viewer must give an empty title here, not a substitute such as the file's name.
    QTest::newRow("page without a title") << "untitled.html"
                                          << "";
    QTest::newRow("page with a picture") << "picture.html"
                                         << "A page with a picture";
}

void TestViewer::loadsLocalPage()
{
    QFETCH(QString, name);
    QFETCH(QString, title);

    QVERIFY(load(fixtureUrl(name)));
    // Read right after the report without polling, so the title must already be known when
    // loadFinished is sent.
    QCOMPARE(m_viewer->title(), title);
    QCOMPARE(engineView(*m_viewer)->url(), fixtureUrl(name));
}

void TestViewer::reportsFailedLoad_data()
{
    QTest::addColumn<QUrl>("url");

    QTest::newRow("missing file") << fixtureUrl("missing.html");
    QTest::newRow("missing file, with a fragment") << fixtureUrl("missing.html", "part");
    // With no slash after the scheme the path is relative. The test moves to the fixtures folder
    // before loading it.
    QTest::newRow("missing file, relative") << QUrl("file:missing.html");
}

void TestViewer::reportsFailedLoad()
{
    QFETCH(QUrl, url);
    QVERIFY(QDir::setCurrent(kFixtures));
    // Loading a good page first gives the viewer a title, so the empty title after the failure
    // shows that the old one was cleared.
    QVERIFY(load(fixtureUrl("links.html")));

    QSignalSpy finished(m_viewer.get(), &Viewer::loadFinished);
    // The load() helper is not used, because it returns false both for a timeout and for a
    // reported failure, and this test must tell them apart.
    m_viewer->load(url);
    QVERIFY(finished.wait(kTimeout));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(m_viewer->title(), QString());

    // The viewer still loads after a failure.
    QVERIFY(load(fixtureUrl("other.html")));
    QCOMPARE(m_viewer->title(), QStringLiteral("Another page"));
}

void TestViewer::relativeFileUrlCountsFromCurrentDirectory()
{
    QVERIFY(QDir::setCurrent(kFixtures));

    QVERIFY(load(QUrl("file:other.html")));
    QCOMPARE(m_viewer->title(), QStringLiteral("Another page"));
    QCOMPARE(engineView(*m_viewer)->url(), fixtureUrl("other.html"));
    // The engine is given the absolute URL, while reachedUrl() keeps the relative one exactly as
    // it was passed in.
    QCOMPARE(m_viewer->reachedUrl(), QUrl("file:other.html"));

    QVERIFY(load(QUrl("file:links.html#part")));
    QCOMPARE(m_viewer->title(), QStringLiteral("A page with links"));
    // Polled, because the engine's URL may take on the fragment only after the load has been
    // reported.
    QTRY_COMPARE_WITH_TIMEOUT(engineView(*m_viewer)->url(), fixtureUrl("links.html", "part"), kTimeout);
}

// A copy of a document is shown in its place; the document is what the user reached.
void TestViewer::reachedUrlIsTheOneLoadedUnlessSet()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("copy.html"));
    QVERIFY(QFile::copy(kFixtures + "/links.html", copy));

    QSignalSpy finished(m_viewer.get(), &Viewer::loadFinished);
    m_viewer->load(QUrl::fromLocalFile(copy));
    // reachedUrl() must change as soon as load() returns, before the page has arrived.
    QCOMPARE(m_viewer->reachedUrl(), QUrl::fromLocalFile(copy));
    // Set while the load is still running: the end of that load must not put the copy's URL back.
    m_viewer->setReachedUrl(fixtureUrl("links.html"));
    QVERIFY(finished.wait(kTimeout));
    QVERIFY(finished.at(0).at(0).toBool());
    QCOMPARE(m_viewer->reachedUrl(), fixtureUrl("links.html"));
    QCOMPARE(engineView(*m_viewer)->url(), QUrl::fromLocalFile(copy));

    // A new load replaces the URL that was set by hand, so the setting holds for one document
    // only.
    m_viewer->load(fixtureUrl("other.html"));
    QCOMPARE(m_viewer->reachedUrl(), fixtureUrl("other.html"));
    QVERIFY(finished.wait(kTimeout));
    QCOMPARE(m_viewer->reachedUrl(), fixtureUrl("other.html"));
}

void TestViewer::readsFileAgainWhenOnlyFragmentDiffers_data()
{
    QTest::addColumn<QString>("firstFragment");
    QTest::addColumn<QString>("secondFragment");

    QTest::newRow("fragment added") << QString() << "part";
    QTest::newRow("fragment changed") << "top"
                                      << "part";
    QTest::newRow("same fragment again") << "part"
                                         << "part";
    QTest::newRow("fragment dropped") << "part" << QString();
    QTest::newRow("no fragment either time") << QString() << QString();
}

// The same copy file is written anew when another document of its folder is shown.
void TestViewer::readsFileAgainWhenOnlyFragmentDiffers()
{
    QFETCH(QString, firstFragment);
    QFETCH(QString, secondFragment);

    // The margin puts "part" about 3000 pixels down. In a window 600 pixels high the page can then
    // scroll to somewhere near 2400, well past the 1000 tested below, while a page left at its top
    // stays at 0.
    static const char page[] = "<html><head><title>%1</title></head><body><p id=\"top\">Top</p>"
                               "<p id=\"part\" style=\"margin-top: 3000px\">Part</p></body></html>";
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("copy.html"));
    QUrl first = QUrl::fromLocalFile(path);
    QUrl second = first;
    if (!firstFragment.isNull())
        first.setFragment(firstFragment);
    if (!secondFragment.isNull())
        second.setFragment(secondFragment);

    QVERIFY(writeFile(path, QByteArray(page).replace("%1", "First text")));
    QVERIFY(load(first));
    QCOMPARE(m_viewer->title(), QStringLiteral("First text"));

    // The path stays the same and only the content changes, so the second title can come only from
    // reading the file again. A mere jump within the loaded page would leave "First text" in
    // place.
    QVERIFY(writeFile(path, QByteArray(page).replace("%1", "Second text")));
    QVERIFY(load(second));
    QCOMPARE(m_viewer->title(), QStringLiteral("Second text"));
    // location.hash includes the '#', as in "#part", and is empty when there is no fragment. That
    // is what the rows with a null second fragment expect.
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(*m_viewer, "location.hash").toString(),
                              secondFragment.isNull() ? QString() : "#" + secondFragment, kTimeout);
    if (secondFragment == QLatin1String("part"))
        QTRY_VERIFY_WITH_TIMEOUT(evaluate(*m_viewer, "window.scrollY").toDouble() > 1000, kTimeout);
}

void TestViewer::reportsActivatedLinkWithoutFollowing_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QUrl>("url");
    // Whether the engine starts a navigation and has it refused; a click within the document
    // is cancelled in the page, and one for a new window asks for a window instead.
    QTest::addColumn<bool>("refusedNavigation");

    QTest::newRow("another file") << "file" << fixtureUrl("other.html", "part") << true;
    QTest::newRow("within the page") << "local" << fixtureUrl("links.html", "part") << false;
    // Nothing is fetched from the web, since the viewer reports the link and the engine's
    // navigation is refused.
    QTest::newRow("on the web") << "web" << QUrl("http://www.example.com/") << true;
    QTest::newRow("for a new window") << "window" << fixtureUrl("other.html") << false;
}

// A link clicked by a script is activated the way a click of the user's is.
void TestViewer::reportsActivatedLinkWithoutFollowing()
{
    QFETCH(QString, id);
    QFETCH(QUrl, url);
    QFETCH(bool, refusedNavigation);

    QVERIFY(load(fixtureUrl("links.html")));
    QSignalSpy activated(m_viewer.get(), &Viewer::linkActivated);
    QSignalSpy finished(m_viewer.get(), &Viewer::loadFinished);
    // The engine ends each navigation it starts: a refused one as stopped.
    QList<QWebEngineLoadingInfo::LoadStatus> ends;
    // The connection ends with this object. It is declared after the list, so it is destroyed
    // first and the handler cannot write to a list that is gone.
    QObject context;
    connect(engineView(*m_viewer)->page(), &QWebEnginePage::loadingChanged, &context,
            [&ends](const QWebEngineLoadingInfo &info) {
                if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
                    ends << info.status();
            });

    // The script's answer and the viewer's signal need not arrive together, so the signal is
    // polled for afterwards.
    evaluate(*m_viewer, QStringLiteral("document.getElementById('%1').click()").arg(id));
    QTRY_COMPARE_WITH_TIMEOUT(activated.count(), 1, kTimeout);
    QCOMPARE(activated.at(0).at(0).toUrl(), url);

    if (refusedNavigation) {
        QTRY_VERIFY_WITH_TIMEOUT(!ends.isEmpty(), kTimeout);
        // Exactly one stopped entry is expected. A link that was followed would have ended with
        // another status or added a second entry.
        QCOMPARE(ends, QList<QWebEngineLoadingInfo::LoadStatus>{QWebEngineLoadingInfo::LoadStoppedStatus});
    }
    QCOMPARE(engineView(*m_viewer)->url(), fixtureUrl("links.html"));
    // A fragment navigation would have changed both by now: the page runs scripts in order.
    QCOMPARE(evaluate(*m_viewer, "document.title + location.hash + ' ' + window.scrollY").toString(),
             QStringLiteral("A page with links 0"));
    // This spy was made after the page had loaded, so zero means that the refused navigation was
    // not passed on as a load report.
    QCOMPARE(finished.count(), 0);
    QCOMPARE(m_viewer->title(), QStringLiteral("A page with links"));
}

void TestViewer::reportsLinkUnderPointer()
{
    QVERIFY(load(fixtureUrl("links.html")));
    // The rectangle travels as JSON text and is read back as numbers. Page pixels are then used as
    // widget positions, which holds while the page is unscrolled and not zoomed: x 8 and width 100
    // would give 58 as the middle.
    const QJsonObject rect =
        QJsonDocument::fromJson(
            evaluate(*m_viewer, "JSON.stringify(document.getElementById('file').getBoundingClientRect())")
                .toString()
                .toUtf8())
            .object();
    // A script that failed gives an empty object, whose values all read as 0. Stopping here keeps
    // the pointer from being sent to a meaningless place.
    QVERIFY(rect.value("width").toDouble() > 0);
    const QPoint onLink(int(rect.value("x").toDouble() + rect.value("width").toDouble() / 2),
                        int(rect.value("y").toDouble() + rect.value("height").toDouble() / 2));
    // Has to stay inside the 800 by 600 window and clear of the links in links.html.
    const QPoint offLinks(700, 500);

    // The view passes focus to an inner widget that takes the input for the page, so mouse events
    // go there and not to the view itself.
    QWidget *surface = engineView(*m_viewer)->focusProxy();
    QVERIFY(surface);
    QSignalSpy hovered(m_viewer.get(), &Viewer::linkHovered);
    QTest::mouseMove(surface, onLink);
    QTRY_VERIFY_WITH_TIMEOUT(
        !hovered.isEmpty() && hovered.last().at(0).toUrl() == fixtureUrl("other.html", "part"), kTimeout);

    // Leaving a link must be reported too, as linkHovered with an empty URL.
    QTest::mouseMove(surface, offLinks);
    QTRY_VERIFY_WITH_TIMEOUT(hovered.last().at(0).toUrl().isEmpty(), kTimeout);
}

void TestViewer::appliesFontSettings_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("sizeIndex");
    QTest::addColumn<QString>("looksLike");
    QTest::addColumn<int>("pixels");

    QTest::newRow("Helvetica, small") << "Helvetica" << 0 << "sans-serif" << 13;
    QTest::newRow("Times Roman, normal") << "Times Roman" << 1 << "serif" << 16;
    QTest::newRow("Courier, large") << "Courier" << 2 << "monospace" << 19;
    QTest::newRow("Times Roman, extra large") << "Times Roman" << 3 << "serif" << 24;
    QTest::newRow("installed face as it is") << "DejaVu Serif" << 1 << "serif" << 16;
    // An index outside 0 to 3, on either side, falls back to 16 pixels, the size of index 1.
    QTest::newRow("size index out of range") << "Courier" << 7 << "monospace" << 16;
    QTest::newRow("negative size index") << "Helvetica" << -1 << "sans-serif" << 16;
}

// Text in the page's standard font must be as wide as in the generic family it stands for.
void TestViewer::appliesFontSettings()
{
    QFETCH(QString, face);
    QFETCH(int, sizeIndex);
    QFETCH(QString, looksLike);
    QFETCH(int, pixels);

    DisplaySettings settings;
    settings.faceName = face;
    settings.sizeIndex = sizeIndex;
    // Set before the load, so the page is laid out with these settings from the start.
    m_viewer->setDisplaySettings(settings);
    QCOMPARE(m_viewer->displaySettings(), settings);
    QVERIFY(load(fixtureUrl("untitled.html")));

    QCOMPARE(evaluate(*m_viewer, "getComputedStyle(document.querySelector('p')).fontSize").toString(),
             QStringLiteral("%1px").arg(pixels));

    // With an empty family the span keeps the font it inherits from the page, which is what the
    // settings control. The fixed 20 pixels takes the row's own size out of the comparison, and
    // removing the span leaves the page as it was for the next measurement.
    static const char probe[] = "(function (family) {"
                                "  var span = document.createElement('span');"
                                "  span.textContent = 'Hamburgefonstiv Quality';"
                                "  span.style.fontSize = '20px';"
                                "  if (family) span.style.fontFamily = family;"
                                "  document.body.appendChild(span);"
                                "  var width = span.getBoundingClientRect().width;"
                                "  span.remove();"
                                "  return width;"
                                "})('%1')";
    auto width = [this](const QString &family) {
        return evaluate(*m_viewer, QString::fromLatin1(probe).arg(family)).toDouble();
    };
    const double sans = width("sans-serif");
    const double serif = width("serif");
    const double mono = width("monospace");
    // Otherwise the comparison below could not tell the families apart.
    QVERIFY(sans != serif && serif != mono && mono != sans);
    // In the Courier rows, for instance, text with no family named must be as wide as text in
    // "monospace".
    QCOMPARE(width(QString()), width(looksLike));
}

void TestViewer::underlinesLinksAsChosen_data()
{
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QString>("plainLink");

    QTest::newRow("underlined") << true << "underline";
    QTest::newRow("not underlined") << false << "none";
}

// The choice is a default: what the page says about its own links stands.
void TestViewer::underlinesLinksAsChosen()
{
    QFETCH(bool, underline);
    QFETCH(QString, plainLink);

    DisplaySettings settings;
    settings.underlineLinks = underline;
    m_viewer->setDisplaySettings(settings);
    QVERIFY(load(fixtureUrl("links.html")));

    auto decoration = [this](const char *id) {
        return evaluate(*m_viewer, QStringLiteral("getComputedStyle(document.getElementById('%1'))"
                                                  ".textDecorationLine")
                                       .arg(QLatin1String(id)))
            .toString();
    };
    // The page leaves "file" and "window" unstyled, so they follow the setting. "quiet" and "loud"
    // carry the page's own choice and must give the same result in both rows.
    QCOMPARE(decoration("file"), plainLink);
    QCOMPARE(decoration("window"), plainLink);
    QCOMPARE(decoration("quiet"), QStringLiteral("none"));
    QCOMPARE(decoration("loud"), QStringLiteral("underline"));
}

void TestViewer::loadsGraphicsAsChosen_data()
{
    QTest::addColumn<bool>("loadGraphics");
    QTest::addColumn<QSize>("size");

    QTest::newRow("graphics loaded") << true << QSize(3, 2);
    // An image that was never loaded has a natural size of 0 by 0, whatever size its element takes
    // up on the page.
    QTest::newRow("graphics not loaded") << false << QSize(0, 0);
}

// The picture's path is relative to the page.
void TestViewer::loadsGraphicsAsChosen()
{
    QFETCH(bool, loadGraphics);
    QFETCH(QSize, size);

    DisplaySettings settings;
    settings.loadGraphics = loadGraphics;
    m_viewer->setDisplaySettings(settings);
    QVERIFY(load(fixtureUrl("picture.html")));

    // The value of the last expression is the script's answer, here "3x2" or "0x0".
    const QString natural = evaluate(*m_viewer, "var dot = document.getElementById('dot');"
                                                "dot.naturalWidth + 'x' + dot.naturalHeight")
                                .toString();
    QCOMPARE(natural, QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
}

void TestViewer::printsPageToPdf()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    QVERIFY(load(fixtureUrl("links.html")));

    QSignalSpy printed(m_viewer.get(), &Viewer::printFinished);
    QVERIFY(!m_viewer->isPrinting());
    // The source is a temporary that is gone when this statement ends, while the print goes on.
    // The viewer must therefore not depend on it afterwards.
    QVERIFY(m_viewer->print(PdfPrinterSource(pdf).printer()));
    // The event loop has not run since print() returned, so the job must still count as running.
    QVERIFY(m_viewer->isPrinting());
    QVERIFY(printed.wait(kTimeout));
    QCOMPARE(printed.count(), 1);
    QCOMPARE(printed.at(0).at(0).toBool(), true);
    QVERIFY(!m_viewer->isPrinting());

    // The file must already be finished when printFinished arrives, so it is checked once and not
    // polled.
    QVERIFY(isCompletePdf(pdf));
    // The whole page, not only what the window shows: its last part lies 2000 pixels down.
    QVERIFY2(pdfPageCount(pdf) >= 2, qPrintable(QString::number(pdfPageCount(pdf))));
}

void TestViewer::refusesPrintWithoutPrinterOrWhilePrinting()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("first.pdf"));
    const QString second = dir.filePath(QStringLiteral("second.pdf"));
    const QString third = dir.filePath(QStringLiteral("third.pdf"));
    QVERIFY(load(fixtureUrl("other.html")));
    QSignalSpy printed(m_viewer.get(), &Viewer::printFinished);

    // A refusal for want of a printer must leave the viewer idle; otherwise the next print would
    // be refused as well.
    QVERIFY(!m_viewer->print(nullptr));
    QVERIFY(!m_viewer->isPrinting());

    QVERIFY(m_viewer->print(PdfPrinterSource(first).printer()));
    // Called before the event loop can finish the first job, so the two overlap for certain.
    QVERIFY(!m_viewer->print(PdfPrinterSource(second).printer()));
    QVERIFY(printed.wait(kTimeout));
    // The refused call reports nothing through the signal; its false return value is the whole
    // answer.
    QCOMPARE(printed.count(), 1);
    QVERIFY(printed.at(0).at(0).toBool());
    QVERIFY(isCompletePdf(first));
    // A refused print must not even create its output file.
    QVERIFY(!QFile::exists(second));

    // Once done, the viewer prints again.
    QVERIFY(m_viewer->print(PdfPrinterSource(third).printer()));
    QVERIFY(printed.wait(kTimeout));
    // The spy keeps adding up, so two means one report for each accepted print.
    QCOMPARE(printed.count(), 2);
    QVERIFY(isCompletePdf(third));
}

// Leaving test mode is allowed while a print runs.
void TestViewer::printOutlivesViewer()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    QVERIFY(load(fixtureUrl("links.html")));

    QVERIFY(m_viewer->print(PdfPrinterSource(pdf).printer()));
    // Destroys the viewer before the event loop has run again, so the print has barely begun.
    m_viewer.reset();

    // With the viewer gone there is no signal left to wait for, so the file itself is polled. This
    // must succeed before the temporary folder is removed at the end of the test.
    QTRY_VERIFY_WITH_TIMEOUT(isCompletePdf(pdf), kTimeout);
    // An engine view that outlives its viewer can no longer be its child and shows up among the
    // widgets without a parent. The count must drop to 0, or each such print would leave an engine
    // behind.
    auto enginesLeft = [] {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            count += qobject_cast<QWebEngineView *>(widget) ? 1 : 0;
        return count;
    };
    QTRY_COMPARE_WITH_TIMEOUT(enginesLeft(), 0, kTimeout);
}

void TestViewer::versionIsTheEngines()
{
    // The macro packs major, minor and patch into one byte each. A value of 0x060201 gives major 6
    // and minor 2, so the expected word is 0x0602, or 1538; the patch number is dropped.
    const int major = (QTWEBENGINECORE_VERSION >> 16) & 0xff;
    const int minor = (QTWEBENGINECORE_VERSION >> 8) & 0xff;
    QCOMPARE(WebViewer::versionWord(), quint16(major << 8 | minor));
    QCOMPARE(WebViewer::versionName(), QStringLiteral("Qt WebEngine"));
}

// What the program hands test mode: new viewers of this kind, with the engine's name and version.
void TestViewer::libraryMakesThisViewer()
{
    const ViewerLibrary library = WebViewer::library();
    QCOMPARE(library.name, WebViewer::versionName());
    QCOMPARE(library.versionWord, WebViewer::versionWord());
    // Owns both viewers made below and deletes them when the test ends, so neither is deleted by
    // hand.
    QWidget parent;
    Viewer *made = library.createViewer(&parent);
    QVERIFY(qobject_cast<WebViewer *>(made));
    QCOMPARE(made->parentWidget(), &parent);
    QVERIFY(library.createViewer(&parent) != made);
}

void TestViewer::sandboxIsOffOnlyForRoot()
{
    // If the variable came from outside, finding it set says nothing about what
    // prepareViewerEnvironment() chose.
    if (s_sandboxChoiceGiven)
        QSKIP("QTWEBENGINE_DISABLE_SANDBOX was set before the test started");
    // Checks both directions: the variable must be set for root, where Chromium will not run with
    // its sandbox, and must stay unset for any other user.
    QCOMPARE(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"), geteuid() == 0);
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
}

// Written out because QTEST_MAIN leaves no room for steps before the application object is
// created.
int main(int argc, char *argv[])
{
    // Must come before the next call, which may set the same variable; read later, its own choice
    // would look like one made by the user.
    s_sandboxChoiceGiven = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    // Has to precede QApplication, because sharing OpenGL contexts takes effect only if the
    // attribute is set before the application is built.
    prepareViewerEnvironment();
    QApplication app(argc, argv);
    TestViewer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_viewer.moc"
