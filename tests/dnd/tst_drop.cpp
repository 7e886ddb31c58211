/*
 * Checks what happens when files or text are dropped on the editor. Helpers build the MIME data
 * and send enter, move and drop events straight to the editor's viewport, then let the event loop
 * run so that the action put off by the drop takes place before anything is compared. The modifier
 * keys pick one of three options, and that option's value picks the action: nothing, open in the
 * file ring, insert the text, or make a link or image through a dialog. Dialog answers must be set
 * up before the drop, since the dialog opens and closes inside that helper.
 */
#include "core/commandids.h"
#include "core/menu.h"
#include "dnd/dropactions.h"
#include "dnd/droppablefiles.h"
#include "support/editorfixture.h"
#include "support/fifospy.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QSpinBox>
#include <QUrl>
#include <QtTest>

#include <memory>

class TestDrop : public QObject {
    Q_OBJECT

private slots:
    void extensions_data();
    void extensions();
    void dragOver_data();
    void dragOver();
    void actionsByKind_data();
    void actionsByKind();
    void imageGoesToTheImageDialog();
    void cancelledDialogsLeaveNoDroppedName_data();
    void cancelledDialogsLeaveNoDroppedName();
    void insertGoesToTheDropPoint();
    void insertKeepsTheEncodingRules();
    void unreadableDrops_data();
    void unreadableDrops();
    void dropActionsTakeEffectAtOnce();
    void textDragInsideTheDocumentStillWorks();
    void neverAnswersWithAMove_data();
    void neverAnswersWithAMove();
};

namespace {

// QStringLiteral accepts nothing but a literal, so VELLIX_FIXTURES has to expand to a quoted
// string.
const QString kFixtures = QStringLiteral(VELLIX_FIXTURES);

// In a scroll area, mouse and drag events arrive at the viewport, not at the widget itself. The
// cast is unchecked and relies on the editor widget being a QAbstractScrollArea.
QWidget *viewportOf(EditControl *edit)
{
    return static_cast<QAbstractScrollArea *>(edit->editorWidget())->viewport();
}

// The caller owns the result and must keep it until the drag is over, because the drag events hold
// just a plain pointer to it.
std::unique_ptr<QMimeData> filesMime(const QStringList &paths)
{
    auto mime = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    mime->setUrls(urls);
    return mime;
}

// The defaults describe a refused drag, and answer tells something only when dropAccepted is true.
struct DragResult {
    bool enterAccepted = false;
    bool dropAccepted = false;
    Qt::DropAction answer = Qt::IgnoreAction; // what the drop tells the source
};

// What a file manager does: enter, move, drop, with the keys held; then the
// action, which runs after the drop has been answered.
DragResult dragAndDrop(EditControl *edit, const QMimeData *mime, Qt::KeyboardModifiers keys,
                       QPoint at = QPoint(5, 5),
                       Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction)
{
    QWidget *viewport = viewportOf(edit);
    DragResult result;
    // sendEvent() delivers at once and does not take ownership, so the events can live on the
    // stack and be asked for their result right afterwards.
    QDragEnterEvent enter(at, actions, mime, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(viewport, &enter);
    result.enterAccepted = enter.isAccepted();
    QDragMoveEvent move(at, actions, mime, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(viewport, &move);
    // The drop is sent even if the enter event was refused, so the drop handler has to refuse on
    // its own account as well.
    QDropEvent drop(QPointF(at), actions, mime, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(viewport, &drop);
    result.dropAccepted = drop.isAccepted();
    result.answer = drop.dropAction();
    // Without this the put-off action would still be waiting when the caller looks at the text,
    // the ring or the messages.
    QCoreApplication::processEvents();
    return result;
}

DragResult dropFiles(EditControl *edit, const QStringList &paths, Qt::KeyboardModifiers keys,
                     QPoint at = QPoint(5, 5))
{
    const auto mime = filesMime(paths);
    return dragAndDrop(edit, mime.get(), keys, at);
}

// Every kind of drop set to "No Action" but the one under test.
void onlyKind(OPTIONS &options, Qt::KeyboardModifiers keys, int action)
{
    // All three are switched off first, so an action run by the wrong kind of drop cannot go
    // unnoticed.
    options.dropMove = options.dropCopy = options.dropShadow = DropNoAction;
    // The comparison is exact: Ctrl+Shift sets dropShadow, Ctrl alone dropCopy, and other
    // combinations, no key included, fall through to dropMove.
    if (keys == (Qt::ControlModifier | Qt::ShiftModifier))
        options.dropShadow = action;
    else if (keys == Qt::ControlModifier)
        options.dropCopy = action;
    else
        options.dropMove = action;
}

// Gives the two spin boxes as one text such as "300x2". The dialog must have children named
// "width" and "height", as the pointers are used without a check.
QString sizes(QDialog *dialog)
{
    return QStringLiteral("%1x%2")
        .arg(dialog->findChild<QSpinBox *>(QStringLiteral("width"))->value())
        .arg(dialog->findChild<QSpinBox *>(QStringLiteral("height"))->value());
}

} // namespace

void TestDrop::extensions_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("dragOver");
    QTest::addColumn<bool>("image");
    QTest::newRow("lower-case gif") << "/w/pic.gif" << true << true;
    QTest::newRow("JPEG") << "/w/PIC.JPEG" << true << true;
    QTest::newRow("tif") << "/w/a.Tif" << true << true;
    QTest::newRow("htm") << "/w/page.htm" << true << false;
    QTest::newRow("HTML") << "/w/PAGE.HTML" << true << false;
    QTest::newRow("txt, doc, hm, cmd") << "/w/a.doc" << true << false;
    QTest::newRow("macro") << "/w/m.HM" << true << false;
    QTest::newRow("command") << "/w/run.cmd" << true << false;
    // For hasDragOverExtension() the list of extensions decides, not whether the file is a
    // picture.
    QTest::newRow("png is not listed") << "/w/pic.png" << false << false;
    QTest::newRow("no extension") << "/w/README" << false << false;
    // The search for the dot must stay within the file name, or "site.d" would lend README an
    // extension.
    QTest::newRow("a dot in the directory only") << "/w/site.d/README" << false << false;
    QTest::newRow("last dot counts") << "/w/pic.gif.bak" << false << false;
}

void TestDrop::extensions()
{
    QFETCH(QString, path);
    QFETCH(bool, dragOver);
    QFETCH(bool, image);
    QCOMPARE(hasDragOverExtension(path), dragOver);
    QCOMPARE(isImageFile(path), image);
}

// What a test puts at the path before the drop. Nothing leaves the path without a file, as if it
// had been deleted during the drag.
enum class Made { Text, Binary, Directory, Fifo, Nothing };
// Lets Made be a column type, since Qt Test stores table values through the meta-type system. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Made)

void TestDrop::dragOver_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<Made>("made");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("one page") << QStringList{"page.htm"} << Made::Text << true;
    // Each page would be accepted alone; it is the number of files that gets the drag refused.
    QTest::newRow("two pages at once") << QStringList{"a.htm", "b.htm"} << Made::Text << false;
    // Without a listed extension the content decides: README and notes.md are taken because they
    // hold plain text, while the binary blobs below are not.
    QTest::newRow("plain text without extension") << QStringList{"README"} << Made::Text << true;
    QTest::newRow("plain text of another extension") << QStringList{"notes.md"} << Made::Text << true;
    QTest::newRow("binary without extension") << QStringList{"blob"} << Made::Binary << false;
    QTest::newRow("binary of another extension") << QStringList{"blob.png"} << Made::Binary << false;
    QTest::newRow("a directory") << QStringList{"folder"} << Made::Directory << false;
    // Looking into a FIFO could block until something writes to it, so it has to be refused by its
    // type and without being opened.
    QTest::newRow("a FIFO without extension") << QStringList{"pipe"} << Made::Fifo << false;
}

// A refused drag is refused whole: it is neither taken as a file nor dropped as text.
void TestDrop::dragOver()
{
    QFETCH(QStringList, names);
    QFETCH(Made, made);
    QFETCH(bool, accepted);
    EditorFixture f;
    // The accepted rows then change nothing either, and "kept" can be expected in every row.
    f.app().options.dropMove = DropNoAction;
    QStringList paths;
    std::unique_ptr<FifoSpy> fifo;
    for (const QString &name : names) {
        const QString path = f.filePath(name);
        switch (made) {
        case Made::Text:
            f.writeFile(name, "plain words\n");
            break;
        case Made::Binary:
            // The length is given because the data contains zero bytes, at which a plain C string
            // would end.
            f.writeFile(name, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
            break;
        case Made::Directory:
            QVERIFY(QDir().mkdir(path));
            break;
        case Made::Fifo:
            // The spy is held outside the loop so that it can still be asked after the drop
            // whether the FIFO was opened.
            fifo = std::make_unique<FifoSpy>(path);
            QVERIFY(fifo->made());
            break;
        case Made::Nothing:
            break;
        }
        paths << path;
    }
    f.edit()->setText("kept");
    const DragResult result = dropFiles(f.edit(), paths, Qt::NoModifier);
    QCOMPARE(result.enterAccepted, accepted);
    // Enter and drop must agree; a drop taken after a refused enter would fall through to the
    // editor.
    QCOMPARE(result.dropAccepted, accepted);
    QCOMPARE(f.edit()->text(), QByteArray("kept"));
    if (fifo)
        QVERIFY(!fifo->wasOpened());
}

void TestDrop::actionsByKind_data()
{
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("action");
    const struct {
        const char *name;
        Qt::KeyboardModifiers keys;
    } kinds[] = {{"plain", Qt::NoModifier},
                 {"Ctrl", Qt::ControlModifier},
                 {"Ctrl+Shift", Qt::ControlModifier | Qt::ShiftModifier}};
    // Indexed by the action number, so the order has to match the values of DropNoAction,
    // DropIntoRing, DropInsertText and DropLink for the row names to be right.
    const char *actions[] = {"no action", "into ring", "insert text", "link"};
    // Three kinds of drop times four actions give twelve rows.
    for (const auto &kind : kinds)
        for (int action = 0; action < 4; ++action)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(kind.name, actions[action])))
                << int(kind.keys) << action;
}

// Each kind of drop runs the action its option names, and only that one.
void TestDrop::actionsByKind()
{
    QFETCH(int, keys);
    QFETCH(int, action);
    EditorFixture f;
    const Qt::KeyboardModifiers modifiers(keys);
    onlyKind(f.app().options, modifiers, action);
    // The current document gets a name in the fixture's folder, which is what the link to
    // docs/page.htm is made relative to.
    f.ring().current()->fileName = f.filePath(QStringLiteral("index.htm"));
    QVERIFY(QDir(f.files.path()).mkdir(QStringLiteral("docs")));
    const QString dropped = f.writeFile(QStringLiteral("docs/page.htm"), "<P>dropped\r\n");
    f.edit()->setText("text");
    // The cursor goes to the end while the drop lands at the start, so the result tells which of
    // the two positions an action used.
    f.edit()->setSelection(4, 4);
    RINGFILE *before = f.ring().current();
    QString anchorTarget;
    QString droppedName;
    // Of the four actions only the link opens a dialog here. The dropped name is read inside the
    // callback because it is gone once the action has finished.
    if (action == DropLink) {
        f.prompts.answerDialog([&](QDialog *dialog) {
            droppedName = f.app().dropFileName;
            anchorTarget = dialog->findChild<QComboBox *>(QStringLiteral("linkTo"))->currentText();
            return int(QDialog::Accepted);
        });
    }

    // Dropped at the left end of the first line.
    const DragResult result = dropFiles(f.edit(), {dropped}, modifiers, QPoint(1, 3));
    // The drop is accepted even when its option says no action: the file is taken from the source
    // and then nothing is done with it.
    QVERIFY(result.dropAccepted);
    switch (action) {
    case DropNoAction:
        QCOMPARE(f.ring().current(), before);
        QCOMPARE(f.edit()->text(), QByteArray("text"));
        QVERIFY(f.prompts.asked().isEmpty());
        break;
    case DropIntoRing:
        // Opening adds a new entry to the ring and makes it current. With a second file there, the
        // command for moving left in the ring becomes available.
        QVERIFY(f.ring().current() != before);
        QCOMPARE(f.ring().current()->fileName, dropped);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Vellix - ") + dropped);
        QCOMPARE(f.edit()->text(), QByteArray("<P>dropped\n"));
        QVERIFY(f.app().hwndMenu->isEnabled(CmdFileRingLeft));
        break;
    case DropInsertText:
        QCOMPARE(f.ring().current(), before);
        // At the drop point, the start of the text, not at the cursor.
        QCOMPARE(f.edit()->text(), QByteArray("<P>dropped\ntext"));
        // The status counts the bytes in the file: 3 for the tag, 7 for the word and 2 for CR LF
        // make 12, although the editor receives 11 characters with its single LF.
        QCOMPARE(f.status(), QStringLiteral(" Loading:  12 bytes... Done!"));
        break;
    case DropLink:
        QCOMPARE(f.ring().current(), before);
        QCOMPARE(droppedName, dropped);
        QCOMPARE(anchorTarget, QStringLiteral("docs/page.htm"));
        // The link is inserted at the cursor, behind "text", unlike the inserted file above, which
        // goes to the drop point.
        QCOMPARE(f.edit()->text(), QByteArray("text<A HREF=\"docs/page.htm\"></A>"));
        break;
    }
    // Whatever the action, the name must be empty again, or a later dialog would offer a file
    // nobody dropped.
    QCOMPARE(f.app().dropFileName, QString());
}

// A plain drop of a lower-case GIF with the default settings: the Image
// dialog with the name relative to the document and the size filled in.
void TestDrop::imageGoesToTheImageDialog()
{
    EditorFixture f;
    QVERIFY(QDir(f.files.path()).mkdir(QStringLiteral("img")));
    // A real GIF is needed here, because the dialog reads the width and height out of the file.
    QVERIFY(QFile::copy(kFixtures + QStringLiteral("/gif/wide89a.gif"),
                        f.filePath(QStringLiteral("img/wide.gif"))));
    // The document the picture is dropped on is a page of the same folder.
    f.start({f.writeFile(QStringLiteral("index.htm"), "")});
    QString field;
    QString seen;
    QString title;
    f.prompts.answerDialog([&](QDialog *dialog) {
        title = dialog->windowTitle();
        field = dialog->findChild<QLineEdit *>(QStringLiteral("fileName"))->text();
        seen = sizes(dialog);
        return int(QDialog::Accepted);
    });
    QVERIFY(dropFiles(f.edit(), {f.filePath(QStringLiteral("img/wide.gif"))}, Qt::NoModifier).dropAccepted);
    QCOMPARE(title, QStringLiteral("<Img... >"));
    QCOMPARE(field, QStringLiteral("img/wide.gif"));
    // The size is already in the dialog before anything is typed, and accepting it unchanged
    // carries both numbers into the tag.
    QCOMPARE(seen, QStringLiteral("300x2"));
    QCOMPARE(f.edit()->text(), QByteArray("<IMG SRC=\"img/wide.gif\" WIDTH=300 HEIGHT=2>"));
    QCOMPARE(f.app().dropFileName, QString());
    // First and last being the same entry means that the ring holds one file: the picture was not
    // opened as a document.
    QCOMPARE(f.ring().first(), f.ring().last());
}

void TestDrop::cancelledDialogsLeaveNoDroppedName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("command");
    // The keys choose the dialog: a plain drop of a picture leads to the Image dialog, a
    // Ctrl+Shift drop of a page to the Anchor dialog.
    QTest::newRow("Image dialog") << "pic.gif" << int(Qt::NoModifier) << CmdPageImage;
    QTest::newRow("Anchor dialog") << "page.htm" << int(Qt::ControlModifier | Qt::ShiftModifier)
                                   << CmdPageAnchor;
}

// After a cancelled dialog the next one opened from the menu starts empty.
void TestDrop::cancelledDialogsLeaveNoDroppedName()
{
    QFETCH(QString, name);
    QFETCH(int, keys);
    QFETCH(int, command);
    EditorFixture f;
    const QString path = f.writeFile(name, "GIF89a\x10\0\x20\0");
    QString during;
    f.prompts.answerDialog([&](QDialog *) {
        during = f.app().dropFileName;
        return int(QDialog::Rejected);
    });
    dropFiles(f.edit(), {path}, Qt::KeyboardModifiers(keys));
    // Shows that the name was really set while the dialog was open, so that finding it empty
    // afterwards means it was cleared.
    QCOMPARE(during, path);
    QCOMPARE(f.app().dropFileName, QString());

    // A start value that no dialog would offer: if the second callback never ran, the comparison
    // with an empty string would fail.
    QString offered = QStringLiteral("unset");
    f.prompts.answerDialog([&](QDialog *dialog) {
        // One callback serves both rows. The Image dialog has a line edit named "fileName"; where
        // that is not found, the Anchor dialog's "linkTo" box is read instead.
        if (auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileName")))
            offered = field->text();
        else
            offered = dialog->findChild<QComboBox *>(QStringLiteral("linkTo"))->currentText();
        return int(QDialog::Rejected);
    });
    QVERIFY(f.trigger(command));
    QCOMPARE(offered, QString());
    QCOMPARE(f.edit()->text(), QByteArray());
}

// Ctrl+drop of a text file with the default settings: its text where it was dropped.
void TestDrop::insertGoesToTheDropPoint()
{
    EditorFixture f;
    // The window needs a real size and has to be on screen, as the test depends on where the lines
    // of text are laid out.
    f.window->resize(600, 400);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    const QString path = f.writeFile(QStringLiteral("snippet.txt"), "NEW");
    f.edit()->setText("first line\nsecond line\nthird line");
    f.edit()->setSelection(0, 0);
    // The left end of the second line, found by clicking down the left edge.
    QWidget *viewport = viewportOf(f.edit());
    QPoint at;
    for (int y = 1; y < viewport->height() && at.isNull(); ++y) {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(1, y));
        if (f.edit()->lineFromChar(f.edit()->selection(EditControl::CursorSel)) == 1)
            at = QPoint(1, y);
    }
    QVERIFY(!at.isNull());
    // The search left the cursor in the second line. Moving it back to the start makes a wrong
    // insertion at the cursor visible as "NEWfirst line".
    f.edit()->setSelection(0, 0);
    QVERIFY(dropFiles(f.edit(), {path}, Qt::ControlModifier, at).dropAccepted);
    QCOMPARE(f.edit()->text(), QByteArray("first line\nNEWsecond line\nthird line"));
}

void TestDrop::insertKeepsTheEncodingRules()
{
    EditorFixture f;
    // Code page 850 bytes (not UTF-8) with CR LF: read as the insert routine reads files.
    const QString path = f.writeFile(QStringLiteral("legacy.txt"), "caf\x82\r\nend");
    f.edit()->setText("");
    QVERIFY(dropFiles(f.edit(), {path}, Qt::ControlModifier).dropAccepted);
    // Byte 0x82 is é in code page 850 and becomes C3 A9 in the editor's UTF-8, and CR LF becomes a
    // single LF.
    QCOMPARE(f.edit()->text(), QByteArray("caf\xC3\xA9\nend"));
}

void TestDrop::unreadableDrops_data()
{
    QTest::addColumn<Made>("made");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("keys");
    const int plain = int(Qt::NoModifier);
    const int ctrl = int(Qt::ControlModifier);
    // The names in this table end in .htm or .txt, so the drag is accepted by extension and the
    // trouble shows only when the action tries to read the file.
    QTest::newRow("gone before the drop, open") << Made::Nothing << "gone.htm" << plain;
    QTest::newRow("gone before the drop, insert") << Made::Nothing << "gone.txt" << ctrl;
    QTest::newRow("a directory named .htm, open") << Made::Directory << "folder.htm" << plain;
    QTest::newRow("a directory named .txt, insert") << Made::Directory << "folder.txt" << ctrl;
    QTest::newRow("a FIFO, open") << Made::Fifo << "pipe.htm" << plain;
    QTest::newRow("a FIFO, insert") << Made::Fifo << "pipe.txt" << ctrl;
}

// What cannot be read is reported and changes nothing: the ring stays as it
// was, the document keeps its text, a FIFO is never opened.
void TestDrop::unreadableDrops()
{
    QFETCH(Made, made);
    QFETCH(QString, name);
    QFETCH(int, keys);
    EditorFixture f;
    const QString path = f.filePath(name);
    std::unique_ptr<FifoSpy> fifo;
    if (made == Made::Directory)
        QVERIFY(QDir().mkdir(path));
    if (made == Made::Fifo) {
        fifo = std::make_unique<FifoSpy>(path);
        QVERIFY(fifo->made());
    }
    f.edit()->setText("kept");
    RINGFILE *before = f.ring().current();
    // Accepted although the file cannot be read: the source has its answer before the action runs
    // and reports the error.
    QVERIFY(dropFiles(f.edit(), {path}, Qt::KeyboardModifiers(keys)).dropAccepted);
    // Comparing the whole list also makes sure that the error is reported once and not a second
    // time on the way back.
    QCOMPARE(f.prompts.messageTexts(), QStringList{QStringLiteral("Couldn't open file for reading.")});
    QCOMPARE(f.prompts.asked().first().title, QStringLiteral("Error"));
    QCOMPARE(f.ring().current(), before);
    // A failed open must not leave an empty entry behind in the ring, so there is still just one.
    QCOMPARE(f.ring().first(), f.ring().last());
    QCOMPARE(f.edit()->text(), QByteArray("kept"));
    if (fifo)
        QVERIFY(!fifo->wasOpened());
}

// The Drag & Drop page's choice is what the next drop does, with no save.
void TestDrop::dropActionsTakeEffectAtOnce()
{
    EditorFixture f;
    const QString path = f.writeFile(QStringLiteral("note.txt"), "words");
    f.edit()->setText("");
    // The options are changed in memory between two drops of the same file, so each drop has to
    // look up its action anew instead of keeping an earlier one.
    f.app().options.dropCopy = DropNoAction;
    dropFiles(f.edit(), {path}, Qt::ControlModifier);
    QCOMPARE(f.edit()->text(), QByteArray());
    f.app().options.dropCopy = DropInsertText;
    dropFiles(f.edit(), {path}, Qt::ControlModifier);
    QCOMPARE(f.edit()->text(), QByteArray("words"));
}

void TestDrop::textDragInsideTheDocumentStillWorks()
{
    EditorFixture f;
    f.edit()->setText("abc");
    f.edit()->setSelection(3, 3);
    // This data carries text and no file addresses, so the file handling has to leave it to the
    // editor's own drop code.
    QMimeData text;
    text.setText(QStringLiteral("XY"));
    const DragResult result = dragAndDrop(f.edit(), &text, Qt::NoModifier, QPoint(1, 5));
    QVERIFY(result.dropAccepted);
    QVERIFY(f.edit()->text().contains("XY"));
    // Three characters plus the two dropped ones: nothing was lost and the text went in once. The
    // exact position is left open.
    QCOMPARE(f.edit()->text().size(), 5);
    QVERIFY(f.prompts.asked().isEmpty());
}

void TestDrop::neverAnswersWithAMove_data()
{
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("offered");
    QTest::addColumn<int>("answer");
    const int all = int(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    const int none = int(Qt::IgnoreAction);
    // Copy is the answer even though the source offers a move too. Link is used only if copy is
    // not on offer, as in the third row.
    QTest::newRow("plain drop") << 0 << all << int(Qt::CopyAction);
    QTest::newRow("Ctrl+drop") << int(Qt::ControlModifier) << all << int(Qt::CopyAction);
    QTest::newRow("move or link offered") << 0 << int(Qt::MoveAction | Qt::LinkAction) << int(Qt::LinkAction);
    QTest::newRow("only a move offered") << 0 << int(Qt::MoveAction) << none;
}

// The file stays where it is: a source told that its file was moved might
// delete it. A drag that can only move is refused and changes nothing.
void TestDrop::neverAnswersWithAMove()
{
    QFETCH(int, keys);
    QFETCH(int, offered);
    QFETCH(int, answer);
    // The expected answer also tells whether the drop is taken at all, so the table needs no
    // further column for it.
    const bool taken = answer != int(Qt::IgnoreAction);
    EditorFixture f;
    // Plain and Ctrl drops both insert here, so in each accepted row the file's text must appear
    // in the editor.
    f.app().options.dropMove = f.app().options.dropCopy = DropInsertText;
    const QString path = f.writeFile(QStringLiteral("part.txt"), "kept");
    const auto mime = filesMime({path});
    const DragResult result = dragAndDrop(f.edit(), mime.get(), Qt::KeyboardModifiers(keys), QPoint(5, 5),
                                          Qt::DropActions(offered));
    // A refused drop answers nothing: the source sees no drop at all.
    QCOMPARE(result.dropAccepted, taken);
    if (result.dropAccepted)
        QCOMPARE(int(result.answer), answer);
    // A refused drag must leave the editor empty, which means the address is not inserted as text
    // either.
    QCOMPARE(f.edit()->text(), taken ? QByteArray("kept") : QByteArray());
    QVERIFY(QFile::exists(path));
}

// Dialogs, windows and drag events need a full widget application, which this macro sets up before
// running the tests.
QTEST_MAIN(TestDrop)
#include "tst_drop.moc"
