/*
 * Checks by tables of strings how a link's URL becomes the status line's text, and how a file name
 * and a fragment are read back out of such a text. Each table function fills the rows that the
 * test of the same name then fetches one at a time. The status text starts with a blank: the file
 * name rows come without it, the fragment rows with it. The last test joins the directions,
 * sending a document's name through linkStatusText() and expecting linkFileName() and
 * linkFragment() to return the same name and fragment.
 */
#include "testmode/linktext.h"

#include <QtTest>

class TestLinkText : public QObject {
    Q_OBJECT

private slots:
    void statusText_data();
    void statusText();
    void fileName_data();
    void fileName();
    void fragment_data();
    void fragment();
    void documentNameComesBackFromItsText_data();
    void documentNameComesBackFromItsText();
};

void TestLinkText::statusText_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("lastViewedFile");
    QTest::addColumn<QString>("text");

    QTest::newRow("another file") << "file:///site/b.htm#top"
                                  << "/site/a.htm"
                                  << " file:///site/b.htm#top";
    QTest::newRow("on the web") << "http://www.example.com/"
                                << "/site/a.htm"
                                << " http://www.example.com/";
    // The page on show is the copy VIEWTEMP.HTM, but the user is to read the document's own name:
    // the copy's path gives way to /site/a.htm and #part is kept behind it.
    QTest::newRow("into the copy of a named document") << "file:///site/VIEWTEMP.HTM#part"
                                                       << "/site/a.htm"
                                                       << " file:///site/a.htm#part";
    QTest::newRow("into the copy, no fragment") << "file:///site/VIEWTEMP.HTM"
                                                << "/site/a.htm"
                                                << " file:///site/a.htm";
    QTest::newRow("fragment from the first #") << "file:///site/VIEWTEMP.HTM#one#two"
                                               << "/site/a.htm"
                                               << " file:///site/a.htm#one#two";
    QTest::newRow("document name with a blank") << "file:///site/VIEWTEMP.HTM#p"
                                                << "/site/my page.htm"
                                                << " file:///site/my page.htm#p";
    // A # belonging to the name is written %23, as a plain one would read as the start of a
    // fragment. The blank of the row before stays plain.
    QTest::newRow("document name with a #") << "file:///site/VIEWTEMP.HTM"
                                            << "/site/a#1.htm"
                                            << " file:///site/a%231.htm";
    // With no document name, a relative link to the copy stays as it is.
    QTest::newRow("the untitled document's copy") << "file:VIEWTEMP.HTM#part"
                                                  << ""
                                                  << " file:VIEWTEMP.HTM#part";
    // The copy's name is matched with its case: viewtemp.htm is a file of its own.
    QTest::newRow("copy name in other case") << "file:///site/viewtemp.htm"
                                             << "/site/a.htm"
                                             << " file:///site/viewtemp.htm";
    QTest::newRow("no document name") << "file:///site/VIEWTEMP.HTM#p"
                                      << ""
                                      << " file:///#p";
}

void TestLinkText::statusText()
{
    QFETCH(QString, url);
    QFETCH(QString, lastViewedFile);
    QFETCH(QString, text);
    QCOMPARE(linkStatusText(url, lastViewedFile), text);
}

void TestLinkText::fileName_data()
{
    QTest::addColumn<QString>("linkText");
    QTest::addColumn<QString>("name");

    QTest::newRow("absolute, with a fragment") << "file:///site/b.htm#top"
                                               << "/site/b.htm";
    QTest::newRow("scheme in capitals") << "FILE:///site/b.htm"
                                        << "/site/b.htm";
    QTest::newRow("relative") << "file:VIEWTEMP.HTM#part"
                              << "VIEWTEMP.HTM";
    QTest::newRow("escaped blank") << "file:///site/my%20page.htm"
                                   << "/site/my page.htm";
    QTest::newRow("plain blank") << "file:///site/my page.htm"
                                 << "/site/my page.htm";
    // The fragment has to be cut off before the escapes are decoded. The other way round, %23
    // would become a # and the name would end at /site/a.
    QTest::newRow("escaped # is no fragment") << "file:///site/a%231.htm#x"
                                              << "/site/a#1.htm";
    QTest::newRow("escaped UTF-8") << "file:///site/caf%C3%A9.htm"
                                   << "/site/caf\u00e9.htm";
    QTest::newRow("plain non-ASCII") << "file:///site/caf\u00e9.htm"
                                     << "/site/caf\u00e9.htm";
    QTest::newRow("backslash is a character") << "file:///site/a\\b.htm"
                                              << "/site/a\\b.htm";
    QTest::newRow("nothing but a fragment") << "file:///#p"
                                            << "/";
    QTest::newRow("this host by name") << "file://localhost/site/b.htm"
                                       << "/site/b.htm";
    // A file of another host has no local name, so the result is empty. QCOMPARE takes a null and
    // an empty QString as equal.
    QTest::newRow("another host") << "file://server/site/b.htm" << QString();
}

void TestLinkText::fileName()
{
    QFETCH(QString, linkText);
    QFETCH(QString, name);
    QCOMPARE(linkFileName(linkText), name);
}

void TestLinkText::fragment_data()
{
    QTest::addColumn<QString>("linkText");
    QTest::addColumn<QString>("fragment");

    QTest::newRow("none") << " file:///site/b.htm"
                          << "";
    QTest::newRow("one") << " file:///site/b.htm#top"
                         << "#top";
    QTest::newRow("from the first") << " file:///site/b.htm#a#b"
                                    << "#a#b";
    // A # with nothing behind it is still a fragment, unlike the first row, where there is no # at
    // all.
    QTest::newRow("empty") << " file:///site/b.htm#"
                           << "#";
}

void TestLinkText::fragment()
{
    QFETCH(QString, linkText);
    QFETCH(QString, fragment);
    QCOMPARE(linkFragment(linkText), fragment);
}

void TestLinkText::documentNameComesBackFromItsText_data()
{
    QTest::addColumn<QString>("document");

    QTest::newRow("plain") << "/site/a.htm";
    QTest::newRow("blank") << "/site/my page.htm";
    QTest::newRow("hash") << "/site/a#1.htm";
    // A percent sign that starts no escape must come through the decoding unchanged.
    QTest::newRow("percent") << "/site/100%.htm";
    QTest::newRow("non-ASCII") << "/site/caf\u00e9.htm";
}

// A link into a named document's copy leads to the document again.
void TestLinkText::documentNameComesBackFromItsText()
{
    QFETCH(QString, document);
    const QString text = linkStatusText(QStringLiteral("file:///site/VIEWTEMP.HTM#part"), document);
    // linkFileName() wants the link without the leading blank, so mid(1) drops it; linkFragment()
    // gets the text whole.
    QCOMPARE(linkFileName(text.mid(1)), document);
    QCOMPARE(linkFragment(text), QStringLiteral("#part"));
}

QTEST_APPLESS_MAIN(TestLinkText)
#include "tst_linktext.moc"
