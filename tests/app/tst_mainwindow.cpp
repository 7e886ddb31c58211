#include "app/menu.h"
#include "app/menutable.h"
#include "support/editorfixture.h"

#include <QAction>
#include <QLabel>
#include <QtTest>

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void startsWithOneUntitledDocument();
    void welcomeTextClearedAfterFiftyTicks();
    void countdownOfTheLatestText();
    void progressTextFollowsTheRunningCountdown();
    void positionLineFollowsTheCursor();
    void menuHoldsEveryItem_data();
    void menuHoldsEveryItem();
    void initialMenuStates();
    void toggles_data();
    void toggles();
    void fixedFontsMoveTheCheckMark();
    void selectAndDeselect();
    void undoRevertsTheLastChange();
    void unknownCommandDoesNothing();
    void insertTextIgnoredInTestMode();
    void closeButtonAsksAndStays();
    void typingAndHotkeysEndToEnd();
};

void TestMainWindow::startsWithOneUntitledDocument()
{
    EditorFixture f;
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - Untitled #1"));
    QVERIFY(f.app().ringFirst == f.app().ringLast);
    QCOMPARE(f.app().current->number, 1);
    QCOMPARE(f.app().ringSerial, 1);
}

void TestMainWindow::welcomeTextClearedAfterFiftyTicks()
{
    EditorFixture f;
    QCOMPARE(f.status(), QStringLiteral(" Welcome to Vellix!"));
    for (int i = 0; i < 49; ++i)
        f.window->tick();
    QCOMPARE(f.status(), QStringLiteral(" Welcome to Vellix!"));
    f.window->tick();
    QCOMPARE(f.status(), QString());
}

void TestMainWindow::countdownOfTheLatestText()
{
    EditorFixture f;
    f.window->showStatus(QStringLiteral(" first"), 45);
    f.window->tick();
    f.window->showStatus(QStringLiteral(" second"), 20);
    for (int i = 0; i < 19; ++i)
        f.window->tick();
    QCOMPARE(f.status(), QStringLiteral(" second"));
    f.window->tick();
    QCOMPARE(f.status(), QString());
}

void TestMainWindow::progressTextFollowsTheRunningCountdown()
{
    EditorFixture f;
    f.window->showStatus(QStringLiteral(" toggled"), 10);
    f.window->showProgress(QStringLiteral(" Saving:  3 bytes... Done!"));
    for (int i = 0; i < 10; ++i)
        f.window->tick();
    QCOMPARE(f.status(), QString());

    f.window->showProgress(QStringLiteral(" Saving:  3 bytes... Done!"));
    for (int i = 0; i < 100; ++i)
        f.window->tick();
    QCOMPARE(f.status(), QStringLiteral(" Saving:  3 bytes... Done!"));
}

void TestMainWindow::positionLineFollowsTheCursor()
{
    EditorFixture f;
    f.window->tick();
    QCOMPARE(f.app().hwndPosition->text(), QStringLiteral("Line 1 of 1, column 1"));
    f.edit()->setText("one\ntwo\nthree");
    f.edit()->setSelection(10, 10);
    f.window->tick();
    QCOMPARE(f.app().hwndPosition->text(), QStringLiteral("Line 3 of 3, column 3"));
}

void TestMainWindow::menuHoldsEveryItem_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("qtText");
    QTest::newRow("open") << 102 << "&Open...\tCtrl+O";
    QTest::newRow("exit") << 124 << "E&xit...\tAlt+X";
    QTest::newRow("ring list") << 109 << "Ring Lis&t...\tAlt+`";
    QTest::newRow("ext proc") << 115 << "ExtProc &4\tCtrl+Alt+4";
    QTest::newRow("undo") << 201 << "&Undo\tAlt+Backspace";
    QTest::newRow("deselect") << 207 << "Dese&lect all\tCtrl+\\";
    QTest::newRow("slashes") << 208 << "Convert \\ to /";
    QTest::newRow("find") << 301 << "&Find...\tShift+F3";
    QTest::newRow("load graphics owns 402") << 402 << "Load &Graphics";
    QTest::newRow("courier") << 407 << "&Courier";
    QTest::newRow("ampersand") << 530 << "&& Ampersand\tAlt+Shift+&&";
    QTest::newRow("one-half") << 538 << QString::fromUtf8("\xC2\xBD One-half");
    QTest::newRow("strong") << 605 << "&Strong Emphasis\tCtrl+Shift+E";
    QTest::newRow("line break") << 524 << "Line Brea&k\tCtrl+Enter";
    QTest::newRow("product") << 805 << "&Product information...";
    QTest::newRow("test") << 700 << "&Test!";
}

void TestMainWindow::menuHoldsEveryItem()
{
    QFETCH(int, id);
    QFETCH(QString, qtText);
    EditorFixture f;
    Menu *menu = f.app().hwndMenu;
    QVERIFY(menu->hasItem(id));
    QCOMPARE(menu->action(id)->text(), qtText);

    for (const MenuItemDef &def : menuTable())
        if (def.id != kMenuSeparator)
            QVERIFY2(menu->hasItem(def.id), qPrintable(QString::number(def.id)));
    QVERIFY(!menu->hasItem(512));
}

void TestMainWindow::initialMenuStates()
{
    EditorFixture f;
    Menu *menu = f.app().hwndMenu;
    for (int id : {801, 802, 803, 804, 107})
        QVERIFY(!menu->isEnabled(id));
    QVERIFY(menu->isEnabled(805));
    QVERIFY(menu->isChecked(405));
    QVERIFY(!menu->isChecked(403));
    QVERIFY(menu->isChecked(401));
    QVERIFY(menu->isChecked(402));
    QVERIFY(!menu->isEnabled(108));
    QVERIFY(!menu->isEnabled(110));
}

void TestMainWindow::toggles_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("word wrap") << 401 << " Wordwrap toggled.";
    QTest::newRow("load graphics") << 402 << " Load Graphics toggled.";
}

void TestMainWindow::toggles()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    EditorFixture f;
    f.window->command(id);
    QVERIFY(!f.app().hwndMenu->isChecked(id));
    QCOMPARE(f.status(), text);
    QCOMPARE(f.app().statusTicks, 20);
    if (id == 401)
        QVERIFY(!f.edit()->wordWrap());
    else
        QCOMPARE(f.app().loadGraphics, 0);
    f.window->command(id);
    QVERIFY(f.app().hwndMenu->isChecked(id));
}

void TestMainWindow::fixedFontsMoveTheCheckMark()
{
    EditorFixture f;
    f.window->command(407);
    QCOMPARE(f.app().fontIndex, 4);
    for (int id = 403; id <= 408; ++id)
        QCOMPARE(f.app().hwndMenu->isChecked(id), id == 407);
    QCOMPARE(f.edit()->editorFont().styleHint(), QFont::Monospace);
    QCOMPARE(f.edit()->editorFont().pointSize(), 10);

    f.window->command(101);  // a document made later takes the font too
    QCOMPARE(f.edit()->editorFont().styleHint(), QFont::Monospace);
    f.window->command(406);
    QCOMPARE(f.edit()->editorFont().styleHint(), QFont::Serif);
}

void TestMainWindow::selectAndDeselect()
{
    EditorFixture f;
    f.edit()->setText("abc\ndef");
    f.edit()->setSelection(2, 2);
    f.window->command(206);
    QCOMPARE(f.edit()->selection(EditControl::AnchorSel), 0);
    QCOMPARE(f.edit()->selection(EditControl::CursorSel), 7);
    f.window->command(207);
    QCOMPARE(f.edit()->selection(EditControl::AnchorSel), 7);
    QCOMPARE(f.edit()->selection(EditControl::CursorSel), 7);
}

void TestMainWindow::undoRevertsTheLastChange()
{
    EditorFixture f;
    f.edit()->insert(QStringLiteral("typed"));
    f.window->command(201);
    QCOMPARE(f.edit()->text(), QByteArray());
}

void TestMainWindow::unknownCommandDoesNothing()
{
    EditorFixture f;
    f.edit()->setText("keep");
    QVERIFY(!f.window->dispatcher().dispatch(4242));
    f.window->command(4242);
    QCOMPARE(f.edit()->text(), QByteArray("keep"));
    QVERIFY(f.prompts.asked().isEmpty());
}

void TestMainWindow::insertTextIgnoredInTestMode()
{
    EditorFixture f;
    f.window->insertText(QStringLiteral("&eacute;"));
    QCOMPARE(f.edit()->text(), QByteArray("&eacute;"));
    f.app().testMode = 1;
    f.window->insertText(QStringLiteral("&uuml;"));
    f.app().testMode = 0;
    QCOMPARE(f.edit()->text(), QByteArray("&eacute;"));
}

void TestMainWindow::closeButtonAsksAndStays()
{
    EditorFixture f;
    f.edit()->insert(QStringLiteral("unsaved"));
    f.prompts.answerMessage(Prompts::Answer::No);
    QSignalSpy ended(f.window.get(), &MainWindow::ended);
    QVERIFY(!f.window->close());
    QCOMPARE(ended.count(), 0);
    QCOMPARE(f.prompts.asked().size(), 1);
    QCOMPARE(f.prompts.asked().first().text,
             QStringLiteral("The file currently being edited has not been saved.  Continue?"));
    QCOMPARE(f.edit()->text(), QByteArray("unsaved"));

    f.prompts.answerMessage(Prompts::Answer::Yes);
    QVERIFY(f.window->close());
    QCOMPARE(ended.count(), 1);
    QVERIFY(f.app().current == nullptr);
}

// What a user does: start with a file, type, press Ctrl+S, Ctrl+B on a
// selection, and leave with Alt+X.
void TestMainWindow::typingAndHotkeysEndToEnd()
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("page.html"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<P>\r\n");
    }
    EditorFixture f({path});
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QWidget *editor = f.edit()->editorWidget();
    editor->setFocus();
    f.edit()->setSelection(3, 3);
    QTest::keyClicks(editor, QStringLiteral("Hello"));
    QVERIFY(f.edit()->isChanged());
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(EditorFixture::readFile(path), QByteArray("<P>Hello\r\n"));
    QVERIFY(!f.edit()->isChanged());
    QCOMPARE(f.status(), QStringLiteral(" Saving:  10 bytes... Done!"));

    f.edit()->setSelection(3, 8);
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(f.edit()->text(), QByteArray("<P><B>Hello</B>\n"));
    QCOMPARE(f.edit()->selectedText(), QStringLiteral("Hello"));

    QSignalSpy ended(f.window.get(), &MainWindow::ended);
    f.prompts.answerMessage(Prompts::Answer::Yes);  // leave the bold word unsaved
    QTest::keyClick(editor, Qt::Key_X, Qt::AltModifier);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(EditorFixture::readFile(path), QByteArray("<P>Hello\r\n"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
