#include "core/commandids.h"
#include "dialogs/imagedialog.h"
#include "support/editorfixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class TestImageDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void buildsTag_data();
    void buildsTag();
    void startsEmptyWithLimits();
    void selectionBecomesAltText();
    void emptyFileNameLeavesCursorInSrc();
    void requiredFileNameRefused();
    void typedGifNameFillsSizes();
    void nonGifLeavesSizes();
    void namedPipeDoesNotBlock();
    void findFillsRelativeNameAndSizes();
    void droppedImageIsOffered();
    void highlightsRequiredLabel();
    void longSelectionKeptWhole();

private:
    // The directory the process was in before init, kept so that one test's move does not reach
    // the next.
    QString m_savedDir;
};

// The root of the fixtures; tests add /gif where they need the pictures' folder, and
// findFillsRelativeNameAndSizes uses the root itself as the document's folder.
static const QString kFixtures = QStringLiteral(VELLIX_FIXTURES);

// Relative names count from the current directory, which follows the current
// document; the tests' documents live in the GIF fixtures' directory.
void TestImageDialog::init()
{
    m_savedDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(kFixtures + QStringLiteral("/gif")));
}

void TestImageDialog::cleanup()
{
    QDir::setCurrent(m_savedDir);
}

// sizes holds width, height, HSPACE and VSPACE in that order, and a zero leaves its attribute out.
// SRC is written even when empty, whereas an empty ALT is dropped. Among the rows each of five
// alignments occurs once: middle in the full row, left in the lower-case one, the rest in rows of
// their own.
void TestImageDialog::buildsTag_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("alt");
    QTest::addColumn<int>("align");
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<bool>("ismap");
    QTest::addColumn<bool>("lowercase");
    QTest::addColumn<QString>("tag");

    const int none = int(ImageAlign::None);
    const QList<int> zero{0, 0, 0, 0};
    QTest::newRow("nothing") << ""
                             << "" << none << zero << false << false << "<IMG SRC=\"\">";
    QTest::newRow("name and alternate text")
        << "a.jpg"
        << "A photo" << none << zero << false << false << "<IMG SRC=\"a.jpg\" ALT=\"A photo\">";
    QTest::newRow("zero width left out")
        << "a.gif"
        << "" << none << QList<int>{0, 200, 0, 0} << false << false << "<IMG SRC=\"a.gif\" HEIGHT=200>";
    QTest::newRow("ISMAP just before >") << "m.gif"
                                         << "" << none << QList<int>{10, 0, 0, 5} << true << false
                                         << "<IMG SRC=\"m.gif\" WIDTH=10 VSPACE=5 ISMAP>";
    QTest::newRow("everything, in order")
        << "p.gif"
        << "P" << int(ImageAlign::Middle) << QList<int>{320, 200, 4, 6} << true << false
        << "<IMG SRC=\"p.gif\" ALT=\"P\" ALIGN=MIDDLE WIDTH=320 HEIGHT=200 HSPACE=4 VSPACE=6 ISMAP>";
    QTest::newRow("each alignment: top")
        << ""
        << "" << int(ImageAlign::Top) << zero << false << false << "<IMG SRC=\"\" ALIGN=TOP>";
    QTest::newRow("each alignment: bottom")
        << ""
        << "" << int(ImageAlign::Bottom) << zero << false << false << "<IMG SRC=\"\" ALIGN=BOTTOM>";
    QTest::newRow("each alignment: right")
        << ""
        << "" << int(ImageAlign::Right) << zero << false << false << "<IMG SRC=\"\" ALIGN=RIGHT>";
    // The unquoted left goes to lower case along with the names, while the quoted file name and
    // alternate text keep their capitals.
    QTest::newRow("lower case keeps the quoted values")
        << "Pics/Logo.GIF"
        << "Our LOGO" << int(ImageAlign::Left) << QList<int>{16, 16, 0, 0} << true << true
        << "<img src=\"Pics/Logo.GIF\" alt=\"Our LOGO\" align=left width=16 height=16 ismap>";
}

void TestImageDialog::buildsTag()
{
    QFETCH(QString, fileName);
    QFETCH(QString, alt);
    QFETCH(int, align);
    QFETCH(QList<int>, sizes);
    QFETCH(bool, ismap);
    QFETCH(bool, lowercase);
    QFETCH(QString, tag);

    ImageFields f;
    f.fileName = fileName;
    f.altText = alt;
    // The table carries the alignment as an int, so it is cast back here; a row must hold a value
    // of ImageAlign.
    f.align = ImageAlign(align);
    f.width = sizes.at(0);
    f.height = sizes.at(1);
    f.hspace = sizes.at(2);
    f.vspace = sizes.at(3);
    f.ismap = ismap;
    QCOMPARE(imageMarkup(f, lowercase), tag);
}

// Collects the state as strings, with 0 for a box or button that is off, and compares them in one
// go. No alignment button starts checked, and left like that the tag carries no ALIGN.
void TestImageDialog::startsEmptyWithLimits()
{
    EditorFixture t;
    t.setText("", 0, 0);
    QStringList state;
    t.prompts.answerDialog([&](QDialog *d) {
        for (const char *name : {"alignTop", "alignLeft", "alignMiddle", "alignRight", "alignBottom"})
            state << QStringLiteral("%1 %2").arg(name).arg(control<QRadioButton>(d, name)->isChecked());
        for (const char *name : {"width", "height", "hspace", "vspace"}) {
            auto *spin = control<QSpinBox>(d, name);
            state << QStringLiteral("%1 %2 %3-%4")
                         .arg(name)
                         .arg(spin->value())
                         .arg(spin->minimum())
                         .arg(spin->maximum());
        }
        for (const char *name : {"fileName", "altText"})
            state << QStringLiteral("%1 %2").arg(name).arg(control<QLineEdit>(d, name)->maxLength());
        state << QStringLiteral("ismap %1").arg(control<QCheckBox>(d, "ismap")->isChecked());
        state << QStringLiteral("help %1").arg(control<QPushButton>(d, "helpButton")->isEnabled());
        return int(QDialog::Rejected);
    });
    QVERIFY(t.trigger(CmdPageImage));
    QCOMPARE(state, (QStringList{"alignTop 0", "alignLeft 0", "alignMiddle 0", "alignRight 0",
                                 "alignBottom 0", "width 0 0-2000", "height 0 0-2000", "hspace 0 0-2000",
                                 "vspace 0 0-2000", "fileName 1024", "altText 1024", "ismap 0", "help 0"}));
    QCOMPARE(t.prompts.asked().size(), 1);
    QCOMPARE(t.prompts.asked().first().title, QStringLiteral("<Img... >"));
    QCOMPARE(t.edit()->text(), QByteArray());
}

// The tag takes the place of the selected word and the cursor goes behind it: the 2 characters
// before it plus the 34 of the tag give 36.
void TestImageDialog::selectionBecomesAltText()
{
    EditorFixture t;
    t.setText("a Sunset here", 2, 8);
    QString offered;
    t.prompts.answerDialog([&](QDialog *d) {
        offered = control<QLineEdit>(d, "altText")->text();
        control<QLineEdit>(d, "fileName")->setText(QStringLiteral("photo.jpg"));
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageImage));
    QCOMPARE(offered, QStringLiteral("Sunset"));
    QCOMPARE(t.edit()->text(), QByteArray("a <IMG SRC=\"photo.jpg\" ALT=\"Sunset\"> here"));
    QCOMPARE(t.cursor(), 36);
}

// Without a file name the cursor goes between the quotes of SRC, where the name belongs: 1
// character before the tag plus the 10 up to and including the opening quote give 11.
void TestImageDialog::emptyFileNameLeavesCursorInSrc()
{
    EditorFixture t;
    t.app().options.tagsLowercase = 1;
    t.setText("ab", 1, 1);
    t.prompts.answerDialog([](QDialog *d) {
        control<QRadioButton>(d, "alignRight")->setChecked(true);
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageImage));
    QCOMPARE(t.edit()->text(), QByteArray("a<img src=\"\" align=right>b"));
    QCOMPARE(t.cursor(), 11);
    QCOMPARE(t.anchor(), 11);
}

void TestImageDialog::requiredFileNameRefused()
{
    EditorFixture t;
    t.app().options.requireRequired = 1;
    t.setText("keep", 0, 4);
    t.prompts.answerDialog([](QDialog *d) {
        control<QLineEdit>(d, "altText")->setText(QStringLiteral("alt"));
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageImage));
    QCOMPARE(t.edit()->text(), QByteArray("keep"));
    QCOMPARE(t.status(), QStringLiteral(" Required field missing."));
    // The tick count is 0 here although a message is showing, so the count cannot serve to tell
    // whether there is one.
    QCOMPARE(t.app().statusTicks, 0);
}

// Width and height as the dialog shows them after each step.
static QString sizes(QDialog *d)
{
    return QStringLiteral("%1x%2")
        .arg(control<QSpinBox>(d, "width")->value())
        .arg(control<QSpinBox>(d, "height")->value());
}

void TestImageDialog::typedGifNameFillsSizes()
{
    EditorFixture t;
    t.ring().current()->fileName = kFixtures + QStringLiteral("/gif/page.html");
    t.setText("", 0, 0);
    QStringList seen;
    t.prompts.answerDialog([&](QDialog *d) {
        auto *name = control<QLineEdit>(d, "fileName");
        // Without its last letter the name does not end in .gif, so the sizes stay 0x0 until the f
        // is typed.
        QTest::keyClicks(name, QStringLiteral("screen87a.gi"));
        seen << sizes(d);
        QTest::keyClicks(name, QStringLiteral("f"));
        seen << sizes(d);
        // The prefixed absolute form names a file just as well.
        name->setText(QStringLiteral("file://") + kFixtures + QStringLiteral("/gif/UPPER.GIF"));
        seen << sizes(d);
        // The sizes follow a name set from code too: 320x200 replaces the 16x32 of the name before
        // it and goes into the tag.
        name->setText(QStringLiteral("screen87a.gif"));
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageImage));
    QCOMPARE(seen, (QStringList{"0x0", "320x200", "16x32"}));
    QCOMPARE(t.edit()->text(), QByteArray("<IMG SRC=\"screen87a.gif\" WIDTH=320 HEIGHT=200>"));
}

// The sizes start from 50 and 40, not from zero, so that clearing them would show. The names fail
// by extension, content, length or absence, and none of them may touch the values.
void TestImageDialog::nonGifLeavesSizes()
{
    EditorFixture t;
    t.setText("", 0, 0);
    QStringList seen;
    t.prompts.answerDialog([&](QDialog *d) {
        control<QSpinBox>(d, "width")->setValue(50);
        control<QSpinBox>(d, "height")->setValue(40);
        for (const char *name : {"photo.jpg", "jpeg-named.gif", "wrongsig.gif", "short.gif", "missing.gif"}) {
            control<QLineEdit>(d, "fileName")->setText(QLatin1String(name));
            seen << sizes(d);
        }
        return int(QDialog::Rejected);
    });
    QVERIFY(t.trigger(CmdPageImage));
    QCOMPARE(seen, QStringList(5, QStringLiteral("50x40")));
}

// A name that is not a regular file (a FIFO here) is no picture: typing it
// must not wait for a writer that may never come.
void TestImageDialog::namedPipeDoesNotBlock()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.gif"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Should the name be opened, the key never comes back: then a writer
    // ends the wait after a while, and says that it had to.
    std::atomic<bool> keyDone{false};
    std::atomic<bool> rescued{false};
    std::thread writer([&] {
        for (int waited = 0; !keyDone && waited < 5000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (keyDone)
            return;
        rescued = true;
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });

    EditorFixture t;
    t.setText("", 0, 0);
    QString seen;
    t.prompts.answerDialog([&](QDialog *d) {
        control<QSpinBox>(d, "width")->setValue(50);
        control<QSpinBox>(d, "height")->setValue(40);
        auto *name = control<QLineEdit>(d, "fileName");
        name->setText(pipe.chopped(1));
        QTest::keyClicks(name, QStringLiteral("f"));
        keyDone = true;
        seen = sizes(d);
        return int(QDialog::Rejected);
    });
    QVERIFY(t.trigger(CmdPageImage));
    writer.join();
    QVERIFY(!rescued);
    QCOMPARE(seen, QStringLiteral("50x40"));
}

void TestImageDialog::findFillsRelativeNameAndSizes()
{
    EditorFixture t;
    // Moves the current directory from the gif folder to the document's own. Otherwise the
    // relative name gif/wide89a.gif would be looked up as gif/gif/wide89a.gif and give no size.
    QDir::setCurrent(kFixtures);
    t.ring().current()->fileName = kFixtures + QStringLiteral("/index.html");
    t.setText("", 0, 0);
    t.prompts.answerFile(kFixtures + QStringLiteral("/gif/wide89a.gif"));
    QString field;
    QString seen;
    t.prompts.answerDialog([&](QDialog *d) {
        // click() returns after the file prompt has been answered, so the field and the sizes can
        // be read right away.
        control<QPushButton>(d, "findButton")->click();
        field = control<QLineEdit>(d, "fileName")->text();
        seen = sizes(d);
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageImage));
    QCOMPARE(field, QStringLiteral("gif/wide89a.gif"));
    QCOMPARE(seen, QStringLiteral("300x2"));
    QCOMPARE(t.prompts.asked().at(1).title, QStringLiteral("Find File..."));
    QCOMPARE(t.prompts.lastFileDirectory, kFixtures);
    QCOMPARE(t.prompts.lastFilePatterns, (QStringList{"*.GIF", "*.JPG"}));
    QCOMPARE(t.edit()->text(), QByteArray("<IMG SRC=\"gif/wide89a.gif\" WIDTH=300 HEIGHT=2>"));
}

// The dropped file's path is shortened to start from the document's folder, and its sizes are
// there as the dialog opens, before anything is typed. Rejecting leaves the text empty.
void TestImageDialog::droppedImageIsOffered()
{
    EditorFixture t;
    t.ring().current()->fileName = kFixtures + QStringLiteral("/gif/page.html");
    t.app().dropFileName = kFixtures + QStringLiteral("/gif/UPPER.GIF");
    t.setText("", 0, 0);
    QString field;
    QString seen;
    t.prompts.answerDialog([&](QDialog *d) {
        field = control<QLineEdit>(d, "fileName")->text();
        seen = sizes(d);
        return int(QDialog::Rejected);
    });
    QVERIFY(t.trigger(CmdPageImage));
    QCOMPARE(field, QStringLiteral("UPPER.GIF"));
    QCOMPARE(seen, QStringLiteral("16x32"));
    QCOMPARE(t.edit()->text(), QByteArray());
}

void TestImageDialog::highlightsRequiredLabel()
{
    for (int highlight : {0, 1}) {
        EditorFixture t;
        t.app().options.highlightRequired = highlight;
        t.setText("", 0, 0);
        QColor colour;
        t.prompts.answerDialog([&](QDialog *d) {
            colour = control<QLabel>(d, "fileNameLabel")->palette().color(QPalette::WindowText);
            return int(QDialog::Rejected);
        });
        QVERIFY(t.trigger(CmdPageImage));
        QCOMPARE(colour == QColor(0xFF, 0, 0), highlight == 1);
    }
}

// A selection longer than the field's limit becomes the alternate text whole,
// so that OK cannot lose its end; typing still adds nothing.
void TestImageDialog::longSelectionKeptWhole()
{
    EditorFixture t;
    // With END this makes 1503 characters, past the field's usual 1024. QLineEdit cuts text that
    // exceeds its maximum length, so the limit has to give way for the selection to go in whole.
    QByteArray big(1500, 'w');
    big.append("END");
    t.setText(big, 0, big.size());
    int offered = 0;
    int afterTyping = 0;
    t.prompts.answerDialog([&](QDialog *d) {
        auto *alt = control<QLineEdit>(d, "altText");
        offered = int(alt->text().size());
        // Moves to the end without selecting, so that typed keys would add to the text and not
        // replace it.
        alt->end(false);
        QTest::keyClicks(alt, QStringLiteral("more"));
        afterTyping = int(alt->text().size());
        control<QLineEdit>(d, "fileName")->setText(QStringLiteral("a.jpg"));
        return int(QDialog::Accepted);
    });
    QVERIFY(t.trigger(CmdPageImage));
    QCOMPARE(offered, big.size());
    QCOMPARE(afterTyping, big.size());
    QCOMPARE(t.edit()->text(), "<IMG SRC=\"a.jpg\" ALT=\"" + big + "\">");
}

// QTEST_MAIN creates the QApplication that widgets need. The moc file is included here because the
// Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestImageDialog)
#include "tst_imagedialog.moc"
