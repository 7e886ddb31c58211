// Files changed on disk by other programs while they are open: an unmodified
// document reloads quietly on the caret's line, a modified one asks once, a
// deleted file is told, and the editor's own saves, in place or by rename,
// never count as a change.
#include "core/commandids.h"
#include "core/menu.h"
#include "ring/filewatch.h"
#include "ring/journals.h"
#include "ring/safefilewriter.h"
#include "support/editorfixture.h"
#include "support/journalfiles.h"

#include <QAction>
#include <QSaveFile>
#include <QtTest>

#include <cerrno>
#include <unistd.h>

namespace {

const QByteArray kPage = "<p>one</p>\n<p>two</p>\n<p>three</p>\n<p>four</p>\n";

// As editors and build tools write: a new file renamed over the old one.
void replaceByRename(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.commit();
}

// As a shell redirection writes: the same file, truncated and written.
void rewriteInPlace(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

const QString kChanged = QStringLiteral("has been changed by another program");

int failingDirectorySync(int)
{
    errno = EIO;
    return -1;
}

} // namespace

class TestFileWatch : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void unmodifiedDocumentReloadsOnItsLine_data();
    void unmodifiedDocumentReloadsOnItsLine();
    void everyLaterRenameIsSeenToo();
    void modifiedDocumentAsksOnce_data();
    void modifiedDocumentAsksOnce();
    void ownSavesAreNoChange_data();
    void ownSavesAreNoChange();
    void ownSaveWhoseFlushFailedIsNoChange();
    void deletedFileIsToldAndComesBack();
    void copiesKeepTheirNumbersWhenReloaded();
    void asciiCopyOverItsOwnFileIsNoChange_data();
    void asciiCopyOverItsOwnFileIsNoChange();

private:
    std::unique_ptr<EditorFixture> m_f;
    QString m_page;
};

void TestFileWatch::init()
{
    m_f = std::make_unique<EditorFixture>();
    m_page = m_f->writeFile(QStringLiteral("page.htm"), kPage);
    m_f->start({m_page});
}

void TestFileWatch::cleanup()
{
    m_f.reset();
}

void TestFileWatch::unmodifiedDocumentReloadsOnItsLine_data()
{
    QTest::addColumn<bool>("byRename");
    QTest::newRow("replaced by a rename") << true;
    QTest::newRow("rewritten in place") << false;
}

void TestFileWatch::unmodifiedDocumentReloadsOnItsLine()
{
    QFETCH(bool, byRename);
    EditorFixture &f = *m_f;
    f.edit()->setSelection(f.edit()->charFromLine(2) + 3, f.edit()->charFromLine(2) + 3);
    const QByteArray theirs = "<h1>new first line</h1>\n" + kPage;
    (byRename ? replaceByRename : rewriteInPlace)(m_page, theirs);
    QTRY_COMPARE(f.edit()->text(), theirs);
    QVERIFY(!f.edit()->isChanged());
    QVERIFY(f.prompts.asked().isEmpty());
    QCOMPARE(f.edit()->lineFromChar(f.edit()->selection(EditControl::CursorSel)), 2);
    QCOMPARE(f.status(), QStringLiteral(" page.htm was changed by another program and is reloaded"));
}

// The watch follows the name to each new file a rename puts there.
void TestFileWatch::everyLaterRenameIsSeenToo()
{
    EditorFixture &f = *m_f;
    for (int round = 1; round <= 3; ++round) {
        const QByteArray theirs = "<p>round " + QByteArray::number(round) + "</p>\n";
        replaceByRename(m_page, theirs);
        QTRY_COMPARE(f.edit()->text(), theirs);
    }
}

void TestFileWatch::modifiedDocumentAsksOnce_data()
{
    QTest::addColumn<bool>("reload");
    QTest::newRow("Reload: Yes") << true;
    QTest::newRow("Keep: No") << false;
}

void TestFileWatch::modifiedDocumentAsksOnce()
{
    QFETCH(bool, reload);
    EditorFixture &f = *m_f;
    f.edit()->setSelection(0, 0);
    f.edit()->insert(QStringLiteral("<!-- mine -->"));
    const QByteArray mine = f.edit()->text();
    QTRY_COMPARE(onlyJournalText(f.stateHome()), mine);
    f.prompts.answerMessage(reload ? Prompts::Answer::Yes : Prompts::Answer::No);
    replaceByRename(m_page, "<p>theirs</p>\n");
    QTRY_COMPARE(f.prompts.messageTexts().size(), 1);
    QVERIFY(f.prompts.messageTexts().first().contains(m_page));
    QVERIFY(f.prompts.messageTexts().first().contains(kChanged));
    QCOMPARE(f.prompts.asked().first().buttons, Prompts::Buttons::YesNo);
    if (reload) {
        QTRY_COMPARE(f.edit()->text(), QByteArray("<p>theirs</p>\n"));
        QVERIFY(!f.edit()->isChanged());
        // The edits stay in the journal until the next save.
        f.ring().journals()->writer().waitForWrites();
        QCOMPARE(onlyJournalText(f.stateHome()), mine);
        f.edit()->insert(QStringLiteral("x"));
        QVERIFY(f.trigger(CmdFileSave));
        f.ring().journals()->writer().waitForWrites();
        QVERIFY(journalFiles(f.stateHome()).isEmpty());
        return;
    }
    // Kept: not asked again, however often the file changes; the save asks before it overwrites.
    replaceByRename(m_page, "<p>theirs again</p>\n");
    QTest::qWait(500);
    QCOMPARE(f.prompts.messageTexts().size(), 1);
    QCOMPARE(f.edit()->text(), mine);
    f.prompts.answerMessage(Prompts::Answer::Yes);
    QVERIFY(f.trigger(CmdFileSave));
    QCOMPARE(f.prompts.messageTexts().last(),
             QStringLiteral("The file has been changed by another program since it was loaded.  Overwrite?"));
    QCOMPARE(EditorFixture::readFile(m_page), mine);
}

void TestFileWatch::ownSavesAreNoChange_data()
{
    QTest::addColumn<bool>("hardLinked");
    QTest::newRow("replaced by a rename") << false;
    QTest::newRow("written in place (a second hard link)") << true;
}

void TestFileWatch::ownSavesAreNoChange()
{
    QFETCH(bool, hardLinked);
    EditorFixture &f = *m_f;
    if (hardLinked) {
        const QString twin = f.filePath(QStringLiteral("twin.htm"));
        QCOMPARE(::link(QFile::encodeName(m_page).constData(), QFile::encodeName(twin).constData()), 0);
        f.start({m_page});
    }
    for (int round = 0; round < 3; ++round) {
        f.edit()->setSelection(0, 0);
        f.edit()->insert(QStringLiteral("<!-- %1 -->").arg(round));
        const QByteArray text = f.edit()->text();
        QVERIFY(f.trigger(CmdFileSave));
        QCOMPARE(EditorFixture::readFile(m_page), text);
        QTest::qWait(400);
        QCOMPARE(f.edit()->text(), text);
        QVERIFY(!f.status().contains(QStringLiteral("another program")));
    }
    QVERIFY(f.prompts.asked().isEmpty());
    // And the watch still follows the file after those saves.
    replaceByRename(m_page, "<p>theirs</p>\n");
    QTRY_COMPARE(f.edit()->text(), QByteArray("<p>theirs</p>\n"));
}

// The new text replaced the file, but its directory did not reach the disk:
// the save failed and the document stays modified, yet the file is the
// editor's own writing, not another program's.
void TestFileWatch::ownSaveWhoseFlushFailedIsNoChange()
{
    EditorFixture &f = *m_f;
    f.edit()->setSelection(0, 0);
    f.edit()->insert(QStringLiteral("<!-- mine -->"));
    const QByteArray text = f.edit()->text();
    SafeFileWriter::systemCalls().syncDirectory = failingDirectorySync;
    f.prompts.answerMessage(Prompts::Answer::Ok);
    const bool saved = f.trigger(CmdFileSave);
    SafeFileWriter::systemCalls() = SafeFileWriter::realSystemCalls();
    QVERIFY(saved);
    QCOMPARE(f.prompts.messageTexts(), QStringList({"Couldn't write to file!"}));
    QVERIFY(f.edit()->isChanged());
    QTest::qWait(400);
    QCOMPARE(f.prompts.messageTexts(), QStringList({"Couldn't write to file!"}));
    QVERIFY(f.trigger(CmdFileSave));
    QCOMPARE(f.prompts.messageTexts(), QStringList({"Couldn't write to file!"}));
    QVERIFY(!f.edit()->isChanged());
    QCOMPARE(EditorFixture::readFile(m_page), text);
}

void TestFileWatch::deletedFileIsToldAndComesBack()
{
    EditorFixture &f = *m_f;
    QVERIFY(QFile::remove(m_page));
    QTRY_COMPARE(f.status(), QStringLiteral(" page.htm was deleted by another program; its text stays open"));
    QCOMPARE(f.edit()->text(), kPage);
    // Put back by another program (a checkout, say): read again.
    f.writeFile(QStringLiteral("page.htm"), "<p>back</p>\n");
    QTRY_COMPARE(f.edit()->text(), QByteArray("<p>back</p>\n"));
    QVERIFY(f.prompts.asked().isEmpty());
}

// Three copies of the file, all reloaded: each keeps its title, and with it
// its place in the ring list and the name a macro switches to.
void TestFileWatch::copiesKeepTheirNumbersWhenReloaded()
{
    EditorFixture &f = *m_f;
    for (int copy = 1; copy <= 2; ++copy) {
        f.prompts.answerFile(m_page);
        QVERIFY(f.trigger(CmdFileOpen));
    }
    QVERIFY(f.trigger(CmdFileRingLeft)); // the copy numbered 1 is current
    QStringList before;
    for (RINGFILE *doc = f.ring().first(); doc; doc = doc->next)
        before << doc->title;
    QCOMPARE(before,
             QStringList({QStringLiteral("Vellix - ") + m_page, QStringLiteral("Vellix - ") + m_page + ":1",
                          QStringLiteral("Vellix - ") + m_page + ":2"}));
    replaceByRename(m_page, "<p>theirs</p>\n");
    for (RINGFILE *doc = f.ring().first(); doc; doc = doc->next)
        QTRY_COMPARE(doc->hwndEdit->text(), QByteArray("<p>theirs</p>\n"));
    QStringList after;
    for (RINGFILE *doc = f.ring().first(); doc; doc = doc->next)
        after << doc->title;
    QCOMPARE(after, before);
    QCOMPARE(f.window->windowTitle(), before.at(1));
}

void TestFileWatch::asciiCopyOverItsOwnFileIsNoChange_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("flushFails");
    QTest::newRow("unmodified") << false << false;
    QTest::newRow("modified") << true << false;
    // The text without tags replaced the file, though the save counts as failed.
    QTest::newRow("unmodified, the directory's flush fails") << false << true;
}

// Save ASCII onto the document's own file is the editor's own write: the
// document keeps its markup, nothing says another program did it, and as its
// markup is in no file now it counts as changed and its journal holds it, so
// that neither closing it nor a crash loses it.
void TestFileWatch::asciiCopyOverItsOwnFileIsNoChange()
{
    QFETCH(bool, modified);
    QFETCH(bool, flushFails);
    EditorFixture &f = *m_f;
    if (modified) {
        f.edit()->setSelection(0, 0);
        f.edit()->insert(QStringLiteral("<!-- mine -->"));
    }
    const QByteArray mine = f.edit()->text();
    f.prompts.answerFile(m_page);
    f.prompts.answerMessage(Prompts::Answer::Yes);
    QStringList asked{QStringLiteral("File exists.  Overwrite?")};
    if (flushFails) {
        SafeFileWriter::systemCalls().syncDirectory = failingDirectorySync;
        f.prompts.answerMessage(Prompts::Answer::Ok);
        asked << QStringLiteral("Couldn't write to file!");
    }
    const bool saved = f.trigger(CmdFileSaveAscii);
    SafeFileWriter::systemCalls() = SafeFileWriter::realSystemCalls();
    QVERIFY(saved);
    QCOMPARE(f.prompts.messageTexts(), asked);
    QCOMPARE(EditorFixture::readFile(m_page), QByteArray("one\ntwo\nthree\nfour\n"));
    QTest::qWait(500);
    QCOMPARE(f.edit()->text(), mine);
    QVERIFY(f.edit()->isChanged());
    QVERIFY(!f.status().contains(QStringLiteral("another program")));
    QCOMPARE(f.prompts.messageTexts(), asked);
    QTRY_COMPARE(onlyJournalText(f.stateHome()), mine);

    f.edit()->setSelection(0, 0);
    f.edit()->insert(QStringLiteral("x"));
    QTRY_COMPARE(onlyJournalText(f.stateHome()), f.edit()->text());
    // And a save of the document writes it without asking.
    QVERIFY(f.trigger(CmdFileSave));
    QCOMPARE(EditorFixture::readFile(m_page), f.edit()->text());
    QCOMPARE(f.prompts.messageTexts(), asked);
}

QTEST_MAIN(TestFileWatch)
#include "tst_filewatch.moc"
