#include "app/mainwindow.h"
#include "app/ringarrowbutton.h"
#include "app/ringbuttons.h"
#include "core/commandids.h"
#include "core/menu.h"
#include "editor/largedocumentpolicy.h"
#include "markup/searchstate.h"
#include "ring/fileio.h"
#include "support/editorfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// A large document in the main window, as a user meets it: the status line
// says why it shows no word wrap, and the Word Wrap check follows the current
// document. Small limits stand in for megabytes: more than 4 KB or 100 lines
// is large here.
class TestLargeFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void madeLargeByTheUser_data();
    void madeLargeByTheUser();
    void checkFollowsTheCurrentDocument();
    void wrapTurnedOnFromTheMenu();
    void newDocumentGetsTheWrapAskedFor();
    void savedByteForByte();

private:
    LargeDocumentPolicy::Limits m_saved;
};

namespace {

const QString kLarge = QStringLiteral(" Large file: word wrap and colouring limited.");

// A file of n lines of markup with CR LF line ends, 12 bytes a line.
QByteArray fileLines(int n)
{
    return QByteArrayLiteral("<p>abc</p>\r\n").repeated(n);
}

bool wrapChecked(EditorFixture &f)
{
    return f.app().hwndMenu->isChecked(CmdOptionsWordWrap);
}

void openFile(EditorFixture &f, const QString &path)
{
    f.prompts.answerFile(path);
    QVERIFY(f.trigger(CmdFileOpen));
}

// A click on a ring arrow at the right end of the menu bar, in the shown window.
void clickRingArrow(EditorFixture &f, bool left)
{
    if (!f.window->isVisible()) {
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    }
    RingButtons *arrows = f.window->ringButtons();
    QTest::mouseClick(left ? arrows->leftButton() : arrows->rightButton(), Qt::LeftButton);
}

// Change All of find by replace over the whole document, from the dialog.
std::function<int(QDialog *)> changeAll(const QString &find, const QString &replace)
{
    return [find, replace](QDialog *dialog) {
        dialog->findChild<QComboBox *>(QStringLiteral("findText"))->setEditText(find);
        dialog->findChild<QComboBox *>(QStringLiteral("replaceText"))->setEditText(replace);
        dialog->findChild<QCheckBox *>(QStringLiteral("promptOnReplace"))->setChecked(false);
        dialog->findChild<QRadioButton *>(QStringLiteral("entireScope"))->setChecked(true);
        dialog->findChild<QRadioButton *>(QStringLiteral("global"))->setChecked(true);
        dialog->findChild<QPushButton *>(QStringLiteral("changeAllButton"))->click();
        return dialog->result();
    };
}

} // namespace

void TestLargeFile::initTestCase()
{
    m_saved = LargeDocumentPolicy::limits();
    LargeDocumentPolicy::setLimits({4096, 100});
}

void TestLargeFile::cleanupTestCase()
{
    LargeDocumentPolicy::setLimits(m_saved);
}

void TestLargeFile::madeLargeByTheUser_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("File Open") << "open";
    QTest::newRow("Edit Paste") << "paste";
    QTest::newRow("an inserted file") << "insert";
    QTest::newRow("Change All") << "change all";
}

void TestLargeFile::madeLargeByTheUser()
{
    QFETCH(QString, how);
    SearchState::shared() = SearchState();
    EditorFixture f;
    QVERIFY(wrapChecked(f));
    const QByteArray file = fileLines(500);
    QByteArray expected = QByteArrayLiteral("<p>abc</p>\n").repeated(500);
    if (how == "open") {
        openFile(f, f.writeFile(QStringLiteral("big.html"), file));
    } else if (how == "paste") {
        QApplication::clipboard()->setText(QString::fromUtf8(file));
        QVERIFY(f.trigger(CmdEditPaste));
    } else if (how == "insert") {
        QCOMPARE(insertFile(f.app(), f.ring().current(), f.writeFile(QStringLiteral("big.html"), file),
                            f.window.get(), Errors::Shown),
                 FileDone);
    } else {
        // Each of 50 short lines becomes 10 lines.
        f.edit()->setText(QByteArrayLiteral("<x>\n").repeated(50));
        QVERIFY(!f.edit()->isLarge());
        f.prompts.answerDialog(changeAll(QStringLiteral("<x>"),
                                         QStringLiteral("<p>\n<p>\n<p>\n<p>\n<p>\n<p>\n<p>\n<p>\n<p>\n<p>")));
        QVERIFY(f.trigger(CmdSearchReplace));
        expected = QByteArrayLiteral("<p>\n").repeated(500);
    }
    QCOMPARE(f.edit()->text(), expected);
    QVERIFY(f.edit()->isLarge());
    QVERIFY(!f.edit()->wordWrap());
    // The note comes after the command's own status text.
    QTRY_COMPARE(f.status(), kLarge);
    QVERIFY(!wrapChecked(f));
}

void TestLargeFile::checkFollowsTheCurrentDocument()
{
    EditorFixture f;
    f.edit()->setText("small");
    openFile(f, f.writeFile(QStringLiteral("big.html"), fileLines(500)));
    QTRY_COMPARE(f.status(), kLarge);
    EditControl *large = f.edit();
    QVERIFY(!wrapChecked(f));
    clickRingArrow(f, false);
    QVERIFY(f.edit() != large);
    QVERIFY(wrapChecked(f));
    QVERIFY(f.edit()->wordWrap());
    clickRingArrow(f, false);
    QCOMPARE(f.edit(), large);
    QVERIFY(!wrapChecked(f));
}

void TestLargeFile::wrapTurnedOnFromTheMenu()
{
    EditorFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    openFile(f, f.writeFile(QStringLiteral("big.html"), fileLines(2000)));
    QTRY_COMPARE(f.status(), kLarge);
    QVERIFY(f.trigger(CmdOptionsWordWrap));
    QVERIFY(wrapChecked(f));
    QVERIFY(f.edit()->wordWrap());
    QTRY_COMPARE(f.status(), QStringLiteral(" Large file: word wrap done."));
    QVERIFY(wrapChecked(f));
    QVERIFY(f.trigger(CmdOptionsWordWrap));
    QVERIFY(!wrapChecked(f));
    QVERIFY(!f.edit()->wordWrap());
}

// A large current document shows no wrap; a document opened or made after it
// gets the wrap the user asked for, and closing keeps that in the settings.
void TestLargeFile::newDocumentGetsTheWrapAskedFor()
{
    EditorFixture f;
    openFile(f, f.writeFile(QStringLiteral("big.html"), fileLines(500)));
    QTRY_VERIFY(!wrapChecked(f));
    openFile(f, f.writeFile(QStringLiteral("small.html"), fileLines(3)));
    QVERIFY(f.edit()->wordWrap());
    QVERIFY(wrapChecked(f));
    openFile(f, f.writeFile(QStringLiteral("big2.html"), fileLines(500)));
    QTRY_VERIFY(!wrapChecked(f));
    QVERIFY(f.trigger(CmdFileNew));
    QVERIFY(f.edit()->wordWrap());
    QVERIFY(wrapChecked(f));
    clickRingArrow(f, true); // back to the large one
    QTRY_VERIFY(!wrapChecked(f));
    f.start();
    QVERIFY(wrapChecked(f));
}

void TestLargeFile::savedByteForByte()
{
    EditorFixture f;
    QByteArray file = fileLines(3000);
    file += QByteArray("caf\xC3\xA9 \xE2\x82\xAC\r\n");
    const QString path = f.writeFile(QStringLiteral("big.html"), file);
    openFile(f, path);
    QVERIFY(f.edit()->isLarge());
    f.edit()->setSelection(f.edit()->textLength(), f.edit()->textLength());
    f.edit()->insert(QStringLiteral("end"));
    QVERIFY(f.trigger(CmdFileSave));
    QCOMPARE(FileFixture::readFile(path), file + "end");
}

QTEST_MAIN(TestLargeFile)
#include "tst_largefile.moc"
