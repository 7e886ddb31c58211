/*
 * Checks the text made from a viewer's name and version word, the dialog that shows it, and the
 * menu command that opens that dialog. The first tests call viewerVersionLine and build
 * ProductInfoDialog directly. The last one goes through EditorFixture, where the dialog is met in
 * a prompt callback.
 */
#include "core/commandids.h"
#include "core/menu.h"
#include "options/productinfodialog.h"
#include "support/editorfixture.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TestProductInfo : public QObject {
    Q_OBJECT

private slots:
    void versionLine_data();
    void versionLine();
    void dialogShowsProductAndViewer();
    void okAndEscapeClose_data();
    void okAndEscapeClose();
    void menuItemShowsViewerOfTheProgram();
};

void TestProductInfo::versionLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("word");
    QTest::addColumn<QString>("line");

    QTest::newRow("1.03") << "WebExplorer" << 0x0103 << "Using WebExplorer v1.03";
    // The high byte is the major number and the low byte the minor, written in decimal with at
    // least two digits: 0x020A is 2 and 10, giving 2.10.
    QTest::newRow("minor 10 keeps both digits") << "WebExplorer" << 0x020A << "Using WebExplorer v2.10";
    QTest::newRow("minor 0 shows two zeros") << "WebExplorer" << 0x0100 << "Using WebExplorer v1.00";
    QTest::newRow("Qt WebEngine 6.4") << "Qt WebEngine" << 0x0604 << "Using Qt WebEngine v6.04";
    // The two digits are a minimum, not a limit: the low byte 0xC8 is 200 and is written in full.
    QTest::newRow("three-digit minor") << "Qt WebEngine" << 0x06C8 << "Using Qt WebEngine v6.200";
    // The name must come through literally. Filling in the numbers with arg() after the name was
    // inserted would replace the %1 inside it.
    QTest::newRow("name with a percent sign") << "%1 engine" << 0x0001 << "Using %1 engine v0.01";
}

void TestProductInfo::versionLine()
{
    QFETCH(QString, name);
    // QFETCH needs the exact type given to addColumn, so the word travels as int and is narrowed
    // at the call. The rows all fit in 16 bits.
    QFETCH(int, word);
    QFETCH(QString, line);
    QCOMPARE(viewerVersionLine(name, quint16(word)), line);
}

void TestProductInfo::dialogShowsProductAndViewer()
{
    ProductInfoDialog dialog(QStringLiteral("Using Qt WebEngine v6.04"));
    QVERIFY(dialog.windowTitle().isEmpty());

    auto *product = dialog.findChild<QLabel *>(QStringLiteral("product"));
    QVERIFY(product);
    QCOMPARE(product->text(), QStringLiteral("Vellix v0.96b"));
    QVERIFY(product->alignment() & Qt::AlignHCenter);
    QCOMPARE(product->font().pointSize(), 15);
    QVERIFY(product->font().italic());
    QVERIFY(qobject_cast<QGroupBox *>(product->parentWidget()));
    // The search is recursive, so a single hit means that the version label lies outside the group
    // box.
    QVERIFY(product->parentWidget()->findChildren<QLabel *>().size() == 1);

    auto *version = dialog.findChild<QLabel *>(QStringLiteral("versionLine"));
    QVERIFY(version);
    QCOMPARE(version->text(), QStringLiteral("Using Qt WebEngine v6.04"));
    QVERIFY(version->alignment() & Qt::AlignHCenter);

    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("okButton"));
    QVERIFY(ok);
    // text() keeps the ampersand, which makes K the shortcut letter.
    QCOMPARE(ok->text(), QStringLiteral("O&K"));
    // The Return key in okAndEscapeClose depends on this: QDialog passes it to the default button.
    QVERIFY(ok->isDefault());
    QCOMPARE(dialog.findChildren<QPushButton *>().size(), 1);
}

void TestProductInfo::okAndEscapeClose_data()
{
    QTest::addColumn<bool>("escape");
    QTest::addColumn<int>("result");

    QTest::newRow("OK") << false << int(QDialog::Accepted);
    QTest::newRow("Escape") << true << int(QDialog::Rejected);
}

void TestProductInfo::okAndEscapeClose()
{
    QFETCH(bool, escape);
    QFETCH(int, result);
    ProductInfoDialog dialog(QStringLiteral("Using Qt WebEngine v6.04"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The spy has to be in place before the key click, since finished is emitted while the dialog
    // closes. Its one argument is the result code.
    QSignalSpy finished(&dialog, &QDialog::finished);
    if (escape)
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), result);
    QVERIFY(!dialog.isVisible());
}

// The program hands over the viewer it uses; the window owns the dialog.
void TestProductInfo::menuItemShowsViewerOfTheProgram()
{
    EditorFixture f;
    // Set before the command is triggered, as the version line has to show these values: 0x0604
    // becomes v6.04.
    f.app().viewerName = QStringLiteral("Qt WebEngine");
    f.app().viewerVersionWord = 0x0604;
    QVERIFY(f.app().hwndMenu->isEnabled(CmdHelpProductInfo));
    QString product;
    QString version;
    QWidget *owner = nullptr;
    // Runs while trigger() is still busy, so the texts are copied out here and compared
    // afterwards. QVERIFY and QCOMPARE can't be used inside: they expand to a plain return, which
    // doesn't fit a lambda returning int.
    f.prompts.answerDialog([&](QDialog *dialog) {
        product = dialog->findChild<QLabel *>(QStringLiteral("product"))->text();
        version = dialog->findChild<QLabel *>(QStringLiteral("versionLine"))->text();
        owner = dialog->parentWidget();
        return int(QDialog::Accepted);
    });
    QVERIFY(f.trigger(CmdHelpProductInfo));
    // Shows that the callback ran; without it the locals below would still hold their initial
    // values.
    QVERIFY(f.prompts.allAnswersUsed());
    QCOMPARE(product, QStringLiteral("Vellix v0.96b"));
    QCOMPARE(version, QStringLiteral("Using Qt WebEngine v6.04"));
    QCOMPARE(owner, f.window.get());
    // Run as the modal dialogs are, through the prompts.
    QCOMPARE(f.prompts.asked().size(), 1);
    QCOMPARE(f.prompts.asked().first().kind, QStringLiteral("dialog"));
}

QTEST_MAIN(TestProductInfo)
#include "tst_productinfo.moc"
