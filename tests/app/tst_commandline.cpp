// The command line as the program takes it: every argument that starts with
// "-" (but --version) is skipped, and the file named after one is still
// opened, also after the names of the toolkit's own options (-style NAME,
// -platform NAME ...). Each case starts the editor in a child process, this
// test program started again in its part, made as the program's entry makes
// it; the child writes what it opened and ends.
#include "app/mainwindow.h"
#include "app/programrun.h"
#include "core/settingspaths.h"
#include "ring/ring.h"
#include "ring/ringfile.h"
#include "support/filefixture.h"

#include <QApplication>
#include <QProcess>
#include <QtTest>

#include <cstring>

namespace {

constexpr int kTimeout = 30000;
const char *const kChildSwitch = "--editor";

// The child's part: argv is this program, kChildSwitch, the folder, then the
// editor's own command line. It writes the files of the ring, in ring order,
// the window title and the layout direction into the folder's "opened".
int runChild(int argc, char *argv[])
{
    ProgramArguments arguments(argc, argv);
    QApplication application(arguments.toolkitArgc(), arguments.toolkitArgv());
    const QString dir = arguments.files().at(1);
    SettingsPaths::setSettingsDirOverride(dir + QStringLiteral("/settings"));
    MainWindow window(arguments.files().mid(2));
    QStringList lines;
    for (const RINGFILE *doc = window.ring().first(); doc; doc = doc->next)
        lines << QFileInfo(doc->fileName).fileName();
    lines << window.windowTitle().remove(dir + QLatin1Char('/'));
    lines << (QApplication::layoutDirection() == Qt::LeftToRight ? QStringLiteral("left to right")
                                                                 : QStringLiteral("right to left"));
    QFile opened(dir + QStringLiteral("/opened"));
    if (!opened.open(QIODevice::WriteOnly))
        return 3;
    opened.write(lines.join(QLatin1Char('\n')).toUtf8());
    return 0;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void switchesAreSkipped_data();
    void switchesAreSkipped();
};

void TestCommandLine::switchesAreSkipped_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("opened");

    const QString leftToRight = QStringLiteral("left to right");
    QTest::newRow("a switch of no one's") << QStringList{"-x", "a.htm", "b.htm"}
                                          << QStringList{"a.htm", "b.htm", "Vellix - b.htm", leftToRight};
    QTest::newRow("the toolkit's style") << QStringList{"-style", "a.htm", "b.htm"}
                                         << QStringList{"a.htm", "b.htm", "Vellix - b.htm", leftToRight};
    QTest::newRow("the toolkit's platform")
        << QStringList{"-platform", "a.htm"} << QStringList{"a.htm", "Vellix - a.htm", leftToRight};
    QTest::newRow("the toolkit's mirrored layout")
        << QStringList{"-reverse", "a.htm"} << QStringList{"a.htm", "Vellix - a.htm", leftToRight};
    QTest::newRow("the toolkit's session") << QStringList{"-session", "a.htm", "b.htm"}
                                           << QStringList{"a.htm", "b.htm", "Vellix - b.htm", leftToRight};
}

void TestCommandLine::switchesAreSkipped()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, opened);
    FileFixture dir;
    dir.writeFile(QStringLiteral("a.htm"), "<p>a</p>\n");
    dir.writeFile(QStringLiteral("b.htm"), "<p>b</p>\n");

    QProcess child;
    child.setWorkingDirectory(dir.files.path());
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QString::fromLatin1(kChildSwitch), dir.files.path()} + arguments);
    QVERIFY(child.waitForFinished(kTimeout));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(FileFixture::readFile(dir.filePath(QStringLiteral("opened")))).split('\n'),
             opened);
}

int main(int argc, char *argv[])
{
    if (argc >= 3 && std::strcmp(argv[1], kChildSwitch) == 0)
        return runChild(argc, argv);
    QApplication application(argc, argv);
    TestCommandLine test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commandline.moc"
