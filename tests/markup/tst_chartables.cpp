/*
 * Tests the reading of CHARS.INI, the functions that turn its tables into list lines and find the
 * entity in a line, and the Special Characters dialog that puts that entity into the editor. The
 * reading tests write bytes to a file in a temporary directory and compare the tables that come
 * back. The dialog tests put a small CHARS.INI into the settings directory before the window
 * starts, then work the real buttons, keys and list. The view chosen in the dialog belongs to the
 * process and carries over from test to test, so a test either picks its view first or allows for
 * whichever one is set.
 */
#include "core/commandids.h"
#include "editor/editcontrol.h"
#include "markup/chartables.h"
#include "markup/specialcharsdialog.h"
#include "markup/specialcharslist.h"
#include "support/editorfixture.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Qt Test runs the private slots in the order they are declared, on one object, and calls a slot
// once for each row of the slot named like it with _data added. Rows and tests therefore share
// m_dir and the dialog's view.
class TestCharTables : public QObject {
    Q_OBJECT

private slots:
    void readsSections_data();
    void readsSections();
    void missingFileGivesNoTables();
    void keepsMoreThan200Entries();
    void shippedFileIsConsistent();

    void listsViews_data();
    void listsViews();
    void findsEntityColumn_data();
    void findsEntityColumn();

    void dialogInsertsAndStaysOpen();
    void dialogInsertsOnEnterAndDoubleClickOnce();
    void dialogIgnoresLinesWithoutEntity();
    void dialogCancelHidesAndKeepsView();
    void dialogSwitchesViews();
    void dialogInsertsNothingInTestMode();
    void dialogWithoutCharsIni();

private:
    // Declared outside the slots section, so Qt Test does not run it as a test. Returns null when
    // the file can't be written or when the reader returns null.
    std::unique_ptr<CHARTABLES> readBytes(const QByteArray &bytes);

    QTemporaryDir m_dir; // the files the reading tests read
};

namespace {

// Must equal the separator lines of the list exactly, since the tests compare whole lines and also
// look the separator up by its text.
const QString kSeparator(31, QChar(0x2500));

// Written as UTF-8 bytes, with each & at character 21: one letter, two blanks, a name of 7
// characters and 11 blanks make 21 for A grave. "Legal" is a heading without an entity. The blank
// after each hex escape also ends it; a following hex digit would be taken as part of the escape.
const QByteArray kSample = "#FOREIGN\n"
                           "\xc3\x80  A grave           &Agrave;\n"
                           "\xc3\xa9  e acute           &eacute;\n"
                           "#SYMBOLS\n"
                           "Legal\n"
                           "\xc2\xa9  copyright         &copy;\n";

// A window started with kSample as its CHARS.INI, and the Special Characters dialog.
struct CharsWindow : EditorFixture {
    CharsWindow()
    {
        // The file has to be in place before start(), because the window is to find its tables
        // while starting. EditorFixture's own constructor has run by now, so the settings
        // directory can be used.
        writeCharsIni();
        start();
    }

    void writeCharsIni()
    {
        // There is no close() here: the QFile is destroyed when the helper returns, which flushes
        // and closes it before start() runs. QVERIFY returns from this helper only, so the tests
        // check tables() themselves before they go on.
        QFile file(QDir(settings.path()).filePath(QStringLiteral("CHARS.INI")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kSample);
    }

    // Page \u203a Special Characters \u203a Other, and the dialog it shows.
    SpecialCharsDialog *openDialog()
    {
        // Null means the command did not run, or that the dialog it left is missing or of another
        // type. The tests check the result before they use the controls.
        if (!trigger(CmdPageCharsOther))
            return nullptr;
        return qobject_cast<SpecialCharsDialog *>(window->specialChars().dialog());
    }
    template <typename T> T *control(const char *name)
    {
        // The leading :: picks the fixture's free function. Without it the name would find this
        // member, which takes no parent argument.
        return ::control<T>(window->specialChars().dialog(), name);
    }
    QListWidget *list() { return control<QListWidget>("characters"); }
    // The view is the process's, whatever ran before: a test that reads lines
    // of both tables shows both first.
    void showBoth() { QTest::mouseClick(control<QRadioButton>("viewBoth"), Qt::LeftButton); }
    void selectLine(const QString &text)
    {
        // Takes the first match, which matters for lines that occur more than once: the separator
        // stands twice in each section, and the upper one is chosen. A line absent from the
        // current view fails here, and the selection stays as it was.
        const QList<QListWidgetItem *> found = list()->findItems(text, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        list()->setCurrentItem(found.first());
    }
};

} // namespace

std::unique_ptr<CHARTABLES> TestCharTables::readBytes(const QByteArray &bytes)
{
    // One file name serves every call, so Truncate is needed to drop the bytes of the row before.
    // The file is opened without the Text flag, so CR and LF arrive on disk just as the row gives
    // them.
    const QString path = m_dir.filePath(QStringLiteral("case.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return nullptr;
    file.write(bytes);
    // Closing flushes the buffered bytes; the reader opens the path on its own and could otherwise
    // find an empty or partial file.
    file.close();
    return readCharTables(path);
}

void TestCharTables::readsSections_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("foreign");
    QTest::addColumn<QStringList>("symbols");
    QTest::addColumn<QStringList>("charsToTags");

    QTest::newRow("three sections") << QByteArray("#FOREIGN\nf1\n#SYMBOLS\ns1\ns2\n#CHARSTOTAGS\nc &c;\n")
                                    << QStringList{"f1"} << QStringList{"s1", "s2"} << QStringList{"c &c;"};
    QTest::newRow("section lines in any case") << QByteArray("#foreign\nf\n#Symbols\ns\n#charsToTags\nc\n")
                                               << QStringList{"f"} << QStringList{"s"} << QStringList{"c"};
    // Text ahead of the first section line belongs to no table, so both "; note" and "lost"
    // disappear.
    QTest::newRow("entries before the first section are ignored")
        << QByteArray("; note\nlost\n#SYMBOLS\nkept\n") << QStringList() << QStringList{"kept"}
        << QStringList();
    // A section line must match as a whole. A longer word, a leading blank or a trailing blank
    // makes it an ordinary entry of the section that is open, here FOREIGN.
    QTest::newRow("other # lines are entries")
        << QByteArray("#FOREIGN\n#comment\n#FOREIGNER\n #SYMBOLS\n#SYMBOLS \n")
        << QStringList{"#comment", "#FOREIGNER", " #SYMBOLS", "#SYMBOLS "} << QStringList() << QStringList();
    // Returning to a section appends to it: "c" lands after "a" instead of replacing it.
    QTest::newRow("a section may come back") << QByteArray("#FOREIGN\na\n#SYMBOLS\nb\n#FOREIGN\nc\n")
                                             << QStringList{"a", "c"} << QStringList{"b"} << QStringList();
    // Only a line with nothing left after its line end is dropped; three blanks are an entry. All
    // the CRs at the end go, so "y\r\r\n" gives "y".
    QTest::newRow("empty lines skipped, blank lines kept, CR LF removed")
        << QByteArray("#SYMBOLS\r\n\r\nx\r\n\n   \r\ny\r\r\n") << QStringList()
        << QStringList{"x", "   ", "y"} << QStringList();
    // The rest of a cut line is not lost but becomes the next entry: 109 characters give 79 and
    // 30. A line of exactly 79 gives one entry with no empty one after it.
    QTest::newRow("long line cut after 79 characters")
        << QByteArray("#SYMBOLS\n") + QByteArray(79, 'a') + QByteArray(30, 'b') + "\n" + QByteArray(79, 'c') +
               "\n"
        << QStringList() << QStringList{QString(79, 'a'), QString(30, 'b'), QString(79, 'c')}
        << QStringList();
    // The 100 letters take 200 bytes in UTF-8 and must give 79 and 21. A cut after 79 bytes would
    // fall in the middle of the 40th letter.
    QTest::newRow("cut counts characters, not bytes")
        << QByteArray("#SYMBOLS\n") + QString(100, QChar(0xe9)).toUtf8() + "\n"
        << QStringList() << QStringList{QString(79, QChar(0xe9)), QString(21, QChar(0xe9))} << QStringList();
    // Each of the 80 characters takes two UTF-16 units. Counting units would cut after 79 of them,
    // inside the 40th pair; counting code points gives 79 whole characters and 1.
    QTest::newRow("cut never splits a surrogate pair")
        << QByteArray("#SYMBOLS\n") + QStringLiteral("\U0001F600").repeated(80).toUtf8() + "\n"
        << QStringList()
        << QStringList{QStringLiteral("\U0001F600").repeated(79), QStringLiteral("\U0001F600")}
        << QStringList();
    // Byte 0x82 can't start a UTF-8 character, so these bytes are not valid UTF-8 and are read as
    // code page 850, where 0x82 is é and 0x85 is à. The choice holds for the whole file, in both
    // sections.
    QTest::newRow("code page 850 file")
        << QByteArray(
               "#FOREIGN\n\x82  e acute           &eacute;\n#CHARSTOTAGS\n\x82 &eacute;\n\x85 &agrave;\n")
        << QStringList{QStringLiteral("\u00e9  e acute           &eacute;")} << QStringList()
        << QStringList{QStringLiteral("\u00e9 &eacute;"), QStringLiteral("\u00e0 &agrave;")};
    QTest::newRow("UTF-8 file") << kSample
                                << QStringList{QStringLiteral("\u00c0  A grave           &Agrave;"),
                                               QStringLiteral("\u00e9  e acute           &eacute;")}
                                << QStringList{QStringLiteral("Legal"),
                                               QStringLiteral("\u00a9  copyright         &copy;")}
                                << QStringList();
    // An empty file still gives tables, with three empty lists; only a file that can't be read
    // gives null.
    QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList() << QStringList();
}

void TestCharTables::readsSections()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, foreign);
    QFETCH(QStringList, symbols);
    QFETCH(QStringList, charsToTags);

    const std::unique_ptr<CHARTABLES> tables = readBytes(file);
    QVERIFY(tables);
    QCOMPARE(tables->foreign.items(), foreign);
    QCOMPARE(tables->symbols.items(), symbols);
    QCOMPARE(tables->charsToTags.items(), charsToTags);
}

void TestCharTables::missingFileGivesNoTables()
{
    // Readers of the result tell "no file" from "no entries" by the null pointer. The name must
    // stay one that no other test writes; readBytes() uses only case.ini.
    QVERIFY(!readCharTables(m_dir.filePath(QStringLiteral("absent.ini"))));
    // A directory exists but can't be read as a file, so it has to end like a missing one.
    QVERIFY(!readCharTables(m_dir.path()));
}

void TestCharTables::keepsMoreThan200Entries()
{
    QByteArray file("#CHARSTOTAGS\n");
    // With 450 lines the last index is 449. Checking that entry as well as the count shows that
    // the late lines are kept in order and not merely counted.
    for (int i = 0; i < 450; ++i)
        file += "x &#" + QByteArray::number(i) + ";\n";
    const std::unique_ptr<CHARTABLES> tables = readBytes(file);
    QVERIFY(tables);
    QCOMPARE(tables->charsToTags.count(), 450);
    QCOMPARE(tables->charsToTags.item(449), QStringLiteral("x &#449;"));
}

// Every listed character of the shipped file inserts an entity, and Convert
// Characters to Tags turns the same character into the same entity.
void TestCharTables::shippedFileIsConsistent()
{
    const std::unique_ptr<CHARTABLES> tables =
        readCharTables(QStringLiteral(VELLIX_SOURCE_DIR "/resources/CHARS.INI"));
    QVERIFY(tables);
    // Maps the code point of a character to its entity, as built from the CHARSTOTAGS lines.
    QHash<uint, QString> toTags;
    for (const QString &line : tables->charsToTags.items()) {
        // Working in code points makes a character beyond the BMP one element, so the blank is at
        // index 1 and the & at index 2 for every character.
        const QList<uint> chars = line.toUcs4();
        QVERIFY2(chars.size() > 3 && chars[1] == ' ' && chars[2] == '&' && line.endsWith(';'),
                 qPrintable(line));
        // Conversion goes by the first line of a character, so a second line for the same one
        // would have no effect.
        QVERIFY2(!toTags.contains(chars[0]), qPrintable(line));
        // Skips the character and the blank: "é &eacute;" has 10 code points, and the 8 from index
        // 2 on are the entity. The cast only changes the element type, as uint and char32_t have
        // the same width.
        toTags.insert(chars[0], QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData()) + 2,
                                                  chars.size() - 2));
    }
    int listed = 0;
    for (const StringCollection *section : {&tables->foreign, &tables->symbols}) {
        for (const QString &line : section->items()) {
            const QString entity = entityOfLine(line);
            // A null entity marks a heading. A heading must hold no & at all, because an & in the
            // wrong column would make an entry that looks right in the list but inserts nothing.
            if (entity.isNull()) {
                QVERIFY2(!line.contains('&'), qPrintable(line));
                continue;
            }
            ++listed;
            // entityOfLine() returns everything up to the end of the line, so this also rejects
            // stray text behind the semicolon. Only named entities pass; a numeric one has a # the
            // pattern does not allow.
            QVERIFY2(QRegularExpression(QStringLiteral("^&[A-Za-z0-9]+;$")).match(entity).hasMatch(),
                     qPrintable(line));
            const uint c = line.toUcs4().first();
            // The blank stands in for a character that can't be seen, so looking it up in toTags
            // would ask for the wrong one.
            if (c == ' ')
                continue; // invisible characters are shown as a blank
            // value() gives a null string for a character without a line, which differs from the
            // entity, so a missing line fails as a wrong one does.
            QCOMPARE(toTags.value(c), entity);
        }
    }
    // Guards the loops above: they would also pass on a file with few entries or none.
    QVERIFY(listed >= 100);
    for (uint c = 0xC0; c <= 0xFF; ++c) {
        // These two are the multiplication and division signs, not letters; they are asked for in
        // the list of symbols below.
        if (c == 0xD7 || c == 0xF7)
            continue;
        QVERIFY2(toTags.contains(c), qPrintable(QString::number(c, 16)));
    }
    // All of these lie in the BMP, so one QChar is one character and its unicode() value can serve
    // as the key.
    for (const QChar c :
         QStringView(u"\u00a9\u00ae\u2122\u20ac\u00b1\u00ab\u00bb\u2013\u2014\u2026\u00a7\u00b6\u00b0\u00b5"
                     u"\u00bd\u00bc\u00be\u00d7\u00f7\u00a2\u00a3\u00a5\u00a1\u00bf\u2022\u2020"))
        QVERIFY2(toTags.contains(c.unicode()), qPrintable(QString(c)));
}

void TestCharTables::listsViews_data()
{
    QTest::addColumn<bool>("withTables");
    QTest::addColumn<int>("view");
    QTest::addColumn<QStringList>("lines");

    const QString a = QStringLiteral("\u00c0  A grave           &Agrave;");
    const QString e = QStringLiteral("\u00e9  e acute           &eacute;");
    const QString c = QStringLiteral("\u00a9  copyright         &copy;");
    QTest::newRow("foreign") << true << int(ViewForeign)
                             << QStringList{"Foreign Letters", kSeparator, a, e, kSeparator};
    QTest::newRow("symbols") << true << int(ViewSymbols)
                             << QStringList{"Symbols", kSeparator, "Legal", c, kSeparator};
    // A section is its title, a separator, its entries and a closing separator, and an empty line
    // parts the two sections. With this sample that makes 5 + 1 + 5 = 11 lines, with "Symbols" at
    // index 6; the dialog tests rely on these numbers.
    QTest::newRow("both") << true << int(ViewBoth)
                          << QStringList{"Foreign Letters", kSeparator, a,       e, kSeparator, QString(),
                                         "Symbols",         kSeparator, "Legal", c, kSeparator};
    // Without tables the frame of both sections stays, giving 3 + 1 + 3 = 7 lines.
    QTest::newRow("both without tables")
        << false << int(ViewBoth) << QStringList{"Foreign Letters", kSeparator, kSeparator, QString(),
                                                 "Symbols",         kSeparator, kSeparator};
}

void TestCharTables::listsViews()
{
    QFETCH(bool, withTables);
    QFETCH(int, view);
    QFETCH(QStringList, lines);

    const std::unique_ptr<CHARTABLES> tables = readBytes(kSample);
    QCOMPARE(specialCharsLines(withTables ? tables.get() : nullptr, view), lines);
}

void TestCharTables::findsEntityColumn_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("entity");

    QTest::newRow("letter") << QStringLiteral("\u00c0  A grave           &Agrave;")
                            << QStringLiteral("&Agrave;");
    // The entity is not ended by its semicolon: the text from index 21 to the end of the line is
    // returned.
    QTest::newRow("everything after it")
        << QStringLiteral("\u00a9  copyright         &copy; or (c)") << QStringLiteral("&copy; or (c)");
    QTest::newRow("exactly 21 characters") << QStringLiteral("\u00c0  A grave          ") << QString();
    QTest::newRow("& alone at index 21") << QString(21, QLatin1Char(' ')) + '&' << QStringLiteral("&");
    // Only index 21 counts and no search is made, so an & at index 20 here, or at 22 in the next
    // row, gives a null result.
    QTest::newRow("& one column early") << QStringLiteral("\u00c0  A grave          &Agrave;") << QString();
    QTest::newRow("& one column late") << QStringLiteral("\u00c0  A grave            &Agrave;") << QString();
    QTest::newRow("heading") << QStringLiteral("Foreign Letters") << QString();
    QTest::newRow("separator") << kSeparator << QString();
    QTest::newRow("empty line") << QString() << QString();
    // The character takes two UTF-16 units, so the & is at index 22 of the QString but is the
    // character at index 21. The column must be counted in code points.
    QTest::newRow("characters beyond the BMP count as one")
        << QStringLiteral("\U0001F600  smile             &#128512;") << QStringLiteral("&#128512;");
    QTest::newRow("multi-byte characters count as one")
        << QStringLiteral("\u20ac\u20ac euro euro         &euro;") << QStringLiteral("&euro;");
}

void TestCharTables::findsEntityColumn()
{
    QFETCH(QString, line);
    QFETCH(QString, entity);

    const QString found = entityOfLine(line);
    QCOMPARE(found, entity);
    // QCOMPARE treats a null and an empty QString as equal, but callers decide by isNull(), so
    // that is compared on its own.
    QCOMPARE(found.isNull(), entity.isNull());
}

void TestCharTables::dialogInsertsAndStaysOpen()
{
    CharsWindow f;
    QVERIFY(f.window->specialChars().tables());
    SpecialCharsDialog *dialog = f.openDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // A second command shows the same dialog again instead of creating another.
    QCOMPARE(f.openDialog(), dialog);
    QVERIFY(f.control<QPushButton>("okButton")->isDefault());
    QVERIFY(!f.control<QPushButton>("helpButton")->isEnabled());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Special Characters"));
    f.showBoth();

    f.edit()->setText("caf: x");
    // Anchor 6 and cursor 5 select the "x" backwards, so the insertion has to replace it.
    f.edit()->setSelection(6, 5);
    f.selectLine(QStringLiteral("\u00e9  e acute           &eacute;"));
    QTest::mouseClick(f.control<QPushButton>("okButton"), Qt::LeftButton);
    QCOMPARE(f.edit()->text(), QByteArray("caf: &eacute;"));
    QVERIFY(dialog->isVisible());

    // The line stays chosen and the cursor is left behind the inserted entity, so a second click
    // adds another one after it.
    QTest::mouseClick(f.control<QPushButton>("okButton"), Qt::LeftButton);
    QCOMPARE(f.edit()->text(), QByteArray("caf: &eacute;&eacute;"));
}

void TestCharTables::dialogInsertsOnEnterAndDoubleClickOnce()
{
    CharsWindow f;
    QVERIFY(f.window->specialChars().tables());
    QVERIFY(f.openDialog());
    f.showBoth();
    f.edit()->setText("");
    f.selectLine(QStringLiteral("\u00c0  A grave           &Agrave;"));
    f.list()->setFocus();
    // OK is the default button while the list has the focus, so Return could be acted on by both;
    // exactly one entity must arrive.
    QTest::keyClick(f.list(), Qt::Key_Return);
    QCOMPARE(f.edit()->text(), QByteArray("&Agrave;"));

    QListWidgetItem *item = f.list()->currentItem();
    // visualItemRect() answers in viewport coordinates, which is why the events below go to the
    // viewport and not to the list itself.
    const QPoint centre = f.list()->visualItemRect(item).center();
    // The double click as the window system delivers it: press, release, double click, release.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        // The button that caused the event is the left one each time, but the set of buttons held
        // down is empty on a release.
        QMouseEvent event(type, centre, f.list()->viewport()->mapToGlobal(centre), Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.list()->viewport(), &event);
    }
    // One entity from Return and one from the whole mouse sequence: the single click at its start
    // must insert nothing.
    QCOMPARE(f.edit()->text(), QByteArray("&Agrave;&Agrave;"));
}

void TestCharTables::dialogIgnoresLinesWithoutEntity()
{
    CharsWindow f;
    QVERIFY(f.window->specialChars().tables());
    QVERIFY(f.openDialog());
    f.showBoth();
    f.edit()->setText("keep");
    // With the whole text selected, inserting even an empty string would delete "keep" and show up
    // below.
    f.edit()->setSelection(0, 4);
    for (const QString &line : {QStringLiteral("Foreign Letters"), kSeparator, QStringLiteral("Legal")}) {
        f.selectLine(line);
        QTest::mouseClick(f.control<QPushButton>("okButton"), Qt::LeftButton);
    }
    // The current item survives clearSelection(), so this covers OK with a current line but no
    // selected one.
    f.list()->clearSelection();
    QTest::mouseClick(f.control<QPushButton>("okButton"), Qt::LeftButton);
    QCOMPARE(f.edit()->text(), QByteArray("keep"));
    QCOMPARE(f.edit()->selectedText(), QStringLiteral("keep"));
}

void TestCharTables::dialogCancelHidesAndKeepsView()
{
    CharsWindow f;
    QVERIFY(f.window->specialChars().tables());
    SpecialCharsDialog *dialog = f.openDialog();
    QVERIFY(dialog);
    QTest::mouseClick(f.control<QRadioButton>("viewSymbols"), Qt::LeftButton);
    QCOMPARE(SpecialCharsDialog::view(), int(ViewSymbols));
    QTest::mouseClick(f.control<QPushButton>("cancelButton"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());

    // Cancel only hides the dialog, so the same object comes back with its view and list.
    QCOMPARE(f.openDialog(), dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(f.control<QRadioButton>("viewSymbols")->isChecked());
    QCOMPARE(f.list()->item(0)->text(), QStringLiteral("Symbols"));

    // The view outlives the dialog window.
    SpecialCharsDialog other(f.window->specialChars().tables(), {});
    QVERIFY(other.findChild<QRadioButton *>(QStringLiteral("viewSymbols"))->isChecked());
    QCOMPARE(other.findChild<QListWidget *>(QStringLiteral("characters"))->count(), 5);

    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
}

void TestCharTables::dialogSwitchesViews()
{
    CharsWindow f;
    QVERIFY(f.window->specialChars().tables());
    QVERIFY(f.openDialog());
    // Starting from a known view makes the click on viewForeign a real change, whatever an earlier
    // test left behind.
    QTest::mouseClick(f.control<QRadioButton>("viewBoth"), Qt::LeftButton);
    QCOMPARE(f.list()->count(), 11);
    QTest::mouseClick(f.control<QRadioButton>("viewForeign"), Qt::LeftButton);
    QCOMPARE(SpecialCharsDialog::view(), int(ViewForeign));
    QCOMPARE(f.list()->count(), 5);
    QCOMPARE(f.list()->item(0)->text(), QStringLiteral("Foreign Letters"));

    // The view already shown is not filled again: the chosen line stays chosen.
    f.selectLine(QStringLiteral("\u00e9  e acute           &eacute;"));
    QTest::mouseClick(f.control<QRadioButton>("viewForeign"), Qt::LeftButton);
    QCOMPARE(f.list()->selectedItems().size(), 1);
    // Title and separator are rows 0 and 1 and A grave is row 2, so e acute is row 3.
    QCOMPARE(f.list()->currentRow(), 3);

    // A change of view fills the list anew, and the old choice goes with the old lines.
    QTest::mouseClick(f.control<QRadioButton>("viewBoth"), Qt::LeftButton);
    QCOMPARE(f.list()->selectedItems().size(), 0);
    QCOMPARE(f.list()->item(6)->text(), QStringLiteral("Symbols"));
}

void TestCharTables::dialogInsertsNothingInTestMode()
{
    CharsWindow f;
    QVERIFY(f.window->specialChars().tables());
    QVERIFY(f.openDialog());
    f.showBoth();
    f.edit()->setText("page");
    f.edit()->setSelection(0, 4);
    f.selectLine(QStringLiteral("\u00e9  e acute           &eacute;"));
    f.window->app().testMode = 1;
    QTest::mouseClick(f.control<QPushButton>("okButton"), Qt::LeftButton);
    f.window->app().testMode = 0;
    QCOMPARE(f.edit()->text(), QByteArray("page"));
    // The same click now replaces the selected "page", which shows that the mode held back the
    // first click and not a missing selection.
    QTest::mouseClick(f.control<QPushButton>("okButton"), Qt::LeftButton);
    QCOMPARE(f.edit()->text(), QByteArray("&eacute;"));
}

void TestCharTables::dialogWithoutCharsIni()
{
    EditorFixture f;
    // Null tables put the window in the state it has without a CHARS.INI, whatever the fixture
    // loaded.
    f.window->specialChars().setTables(nullptr);

    QVERIFY(f.trigger(CmdPageCharsOther));
    auto *dialog = qobject_cast<SpecialCharsDialog *>(f.window->specialChars().dialog());
    QVERIFY(dialog);
    auto *lines = dialog->findChild<QListWidget *>(QStringLiteral("characters"));
    // Earlier tests may have left any view set, so both counts are accepted: 7 lines for both
    // sections, 3 for a single one.
    QCOMPARE(lines->count(), SpecialCharsDialog::view() == ViewBoth ? 7 : 3);
    // Row 1 is a separator in each of the three views, so OK has a chosen line but no entity to
    // insert.
    lines->setCurrentRow(1);
    f.edit()->setText("x");
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
    QCOMPARE(f.edit()->text(), QByteArray("x"));
}

// The class is declared in this .cpp, so the moc file has to be included here for its meta-object
// code to be built.
QTEST_MAIN(TestCharTables)
#include "tst_chartables.moc"
