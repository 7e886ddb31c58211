#include "core/commandids.h"
#include "core/menu.h"
#include "procs/processtable.h"
#include "support/editorfixture.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QtEndian>
#include <QtTest>

class TestProcessTable : public QObject {
    Q_OBJECT

private slots:
    void fromBytes_data();
    void fromBytes();
    void bytesRoundTrip();
    void missingFileIsAnEmptyTable();
    void unwritableFileStaysAsItWas();
    void notebookWritesTheTable_data();
    void notebookWritesTheTable();
    void notebookClosesWhenTheFileCannotBeWritten();
};

namespace {

QByteArray entry(char fill)
{
    QByteArray bytes(kProcEntrySize, fill);
    bytes[0] = char(kProcEntrySize & 0xFF);
    bytes[1] = char(kProcEntrySize >> 8);
    return bytes;
}

QByteArray countBytes(qint32 count)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(count, bytes.data());
    return bytes;
}

// Closes the notebook as a user does: the OK button or the Escape key.
int closeNotebook(QDialog *dialog, bool escape)
{
    QEventLoop loop;
    QObject::connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog->open();
    if (escape)
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        dialog->findChild<QPushButton *>(QStringLiteral("id1"))->click();
    if (dialog->isVisible())
        loop.exec();
    return dialog->result();
}

} // namespace

void TestProcessTable::fromBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("entries");
    QTest::newRow("empty file") << QByteArray() << 0;
    QTest::newRow("short count") << QByteArray(3, '\0') << 0;
    QTest::newRow("count 0") << countBytes(0) << 0;
    QTest::newRow("two entries") << countBytes(2) + entry('a') + entry('b') << 2;
    QTest::newRow("count beyond the entries") << countBytes(5) + entry('a') + entry('b') << 2;
    QTest::newRow("a part entry is dropped") << countBytes(2) + entry('a') + entry('b').left(100) << 1;
    QTest::newRow("negative count") << countBytes(-1) + entry('a') << 0;
    QTest::newRow("bytes after the counted entries") << countBytes(1) + entry('a') + entry('b') << 1;
}

void TestProcessTable::fromBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, entries);
    const QList<QByteArray> table = processTableFromBytes(bytes);
    QCOMPARE(table.size(), entries);
    for (int i = 0; i < table.size(); ++i)
        QCOMPARE(table.at(i), bytes.mid(4 + i * kProcEntrySize, kProcEntrySize));
}

void TestProcessTable::bytesRoundTrip()
{
    const QList<QByteArray> table = {entry('x'), entry('y'), entry('z')};
    const QByteArray bytes = processTableBytes(table);
    QCOMPARE(bytes.size(), 4 + 3 * kProcEntrySize);
    QCOMPARE(bytes.left(4), countBytes(3));
    QCOMPARE(processTableFromBytes(bytes), table);
    QCOMPARE(processTableBytes({}), countBytes(0));
}

void TestProcessTable::missingFileIsAnEmptyTable()
{
    FileFixture f;
    QVERIFY(loadProcessTable(f.filePath(QStringLiteral("PROCS.INI"))).isEmpty());
    const QString path = f.writeFile(QStringLiteral("PROCS.INI"), countBytes(1) + entry('q'));
    QCOMPARE(loadProcessTable(path), QList<QByteArray>{entry('q')});
}

void TestProcessTable::unwritableFileStaysAsItWas()
{
    FileFixture f;
    // A directory where the file should be: nothing can replace it.
    QVERIFY(QDir(f.files.path()).mkdir(QStringLiteral("PROCS.INI")));
    QVERIFY(!saveProcessTable(f.filePath(QStringLiteral("PROCS.INI")), {entry('a')}));
    QVERIFY(QFileInfo(f.filePath(QStringLiteral("PROCS.INI"))).isDir());
    QVERIFY(loadProcessTable(f.filePath(QStringLiteral("PROCS.INI"))).isEmpty());
}

void TestProcessTable::notebookWritesTheTable_data()
{
    QTest::addColumn<bool>("escape");
    QTest::addColumn<bool>("fileBefore");
    QTest::newRow("OK, table from the file") << false << true;
    QTest::newRow("Esc, table from the file") << true << true;
    QTest::newRow("OK, no file yet") << false << false;
    QTest::newRow("Esc, no file yet") << true << false;
}

// The table read at start-up is written back, whole, however the notebook
// closes; without a file the empty table is written (count 0).
void TestProcessTable::notebookWritesTheTable()
{
    QFETCH(bool, escape);
    QFETCH(bool, fileBefore);
    QTemporaryDir settings;
    const QString path = QDir(settings.path()).filePath(QStringLiteral("PROCS.INI"));
    // A count beyond the entries present: what is written back is what was there.
    const QByteArray before = countBytes(3) + entry('a') + entry('b');
    if (fileBefore) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    SettingsPaths::setSettingsDirOverride(settings.path());
    ScriptedPrompts prompts;
    {
        MainWindow window({}, &prompts);
        // The notebook is a way of looking at options, not of saving them: nothing
        // is written until it closes.
        QFile::remove(path);
        bool existedWhileOpen = true;
        prompts.answerDialog([&](QDialog *dialog) {
            existedWhileOpen = QFile::exists(path);
            return closeNotebook(dialog, escape);
        });
        window.app().hwndMenu->action(CmdOptionsOther)->trigger();
        QVERIFY(!existedWhileOpen);
    }
    SettingsPaths::setSettingsDirOverride(QString());
    const QByteArray expected = fileBefore ? countBytes(2) + entry('a') + entry('b') : countBytes(0);
    QCOMPARE(FileFixture::readFile(path), expected);
}

void TestProcessTable::notebookClosesWhenTheFileCannotBeWritten()
{
    EditorFixture f;
    QVERIFY(QDir(f.settings.path()).mkdir(QStringLiteral("PROCS.INI")));
    bool answered = false;
    f.prompts.answerDialog([&](QDialog *dialog) {
        answered = true;
        return closeNotebook(dialog, false);
    });
    f.app().hwndMenu->action(CmdOptionsOther)->trigger();
    QVERIFY(answered);
    QVERIFY(f.prompts.allAnswersUsed());
    QVERIFY(QFileInfo(QDir(f.settings.path()).filePath(QStringLiteral("PROCS.INI"))).isDir());
    // Nothing is asked of the user and the editor goes on.
    QVERIFY(f.window->isEnabled());
}

QTEST_MAIN(TestProcessTable)
#include "tst_processtable.moc"
