// A page whose line ends are mixed, LF first, keeps the CR LF pairs it had
// through the commands that rewrite a stretch of its text: Change All (plain
// and with a pattern), a style put around a selection, and the conversions.
// Only what the command changes changes in the saved file.
#include "core/commandids.h"
#include "editor/editcontrol.h"
#include "support/editorfixture.h"
#include "support/searchanswers.h"

#include <QtTest>

namespace {

const QByteArray kPage = "<p>a\\x</p>\n<p>b\\x</p>\r\n<p>c\\x</p>\r\n<p>d\\x</p>\n";

} // namespace

class TestOwnLineEnds : public QObject {
    Q_OBJECT

private slots:
    void crLfPairsSurviveTheCommands_data();
    void crLfPairsSurviveTheCommands();
};

void TestOwnLineEnds::crLfPairsSurviveTheCommands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("regularExpression");
    QTest::addColumn<QByteArray>("saved");
    const QByteArray changed = "<p>a\\y</p>\n<p>b\\y</p>\r\n<p>c\\y</p>\r\n<p>d\\y</p>\n";
    QTest::newRow("Change All") << CmdSearchReplace << false << changed;
    QTest::newRow("Change All with a pattern") << CmdSearchReplace << true << changed;
    QTest::newRow("Bold") << CmdStylesBold << false
                          << QByteArray("<B><P>a\\x</P>\n<P>b\\x</P>\r\n<P>c\\x</P>\r\n<P>d\\x</P>\n</B>");
    QTest::newRow("Convert \\ to /") << CmdEditConvertSlashes << false
                                     << QByteArray("<p>a/x</p>\n<p>b/x</p>\r\n<p>c/x</p>\r\n<p>d/x</p>\n");
    QTest::newRow("Tags to upper case")
        << CmdEditTagsUppercase << false
        << QByteArray("<P>a\\x</P>\n<P>b\\x</P>\r\n<P>c\\x</P>\r\n<P>d\\x</P>\n");
    QTest::newRow("Remove Tags") << CmdEditRemoveTags << false << QByteArray("a\\x\nb\\x\r\nc\\x\r\nd\\x\n");
}

void TestOwnLineEnds::crLfPairsSurviveTheCommands()
{
    QFETCH(int, command);
    QFETCH(bool, regularExpression);
    QFETCH(QByteArray, saved);
    EditorFixture f;
    const QString path = f.writeFile(QStringLiteral("mixed.html"), kPage);
    f.start({path});
    if (command == CmdSearchReplace) {
        f.edit()->setSelection(0, 0);
        SearchAnswer answer = replaceAnswer(
            regularExpression ? QStringLiteral("x(?=<)") : QStringLiteral("x"), QStringLiteral("y"), true);
        answer.regularExpression = regularExpression;
        f.prompts.answerDialog(answerSearch(answer));
    } else {
        f.edit()->setSelection(0, f.edit()->textLength());
    }
    QVERIFY(f.trigger(command));
    QVERIFY(f.edit()->isChanged());
    QVERIFY(f.trigger(CmdFileSave));
    QCOMPARE(EditorFixture::readFile(path), saved);
}

QTEST_MAIN(TestOwnLineEnds)
#include "tst_ownlineends.moc"
