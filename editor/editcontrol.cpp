/*
 * Presents a text of characters and LF line ends over a Scintilla buffer that may also hold CR
 * soft breaks. Positions from callers are wrapped as TextChar or TextByte, and m_text turns them
 * into BufferByte, the places Scintilla counts in; answers come back the same way. Single edits go
 * through m_text or m_selection with pieceBytes() as the row size, while a whole text goes through
 * m_loader between beginText and endText. m_policy holds the wrap and says what is large, and
 * m_changes passes on what happened to the text. These helpers share one widget and refer to each
 * other, so they must be made and destroyed in order.
 */
#include "editor/editcontrol.h"

#include "common/utf8.h"
#include "core/lineends.h"
#include "editor/changewatch.h"
#include "editor/characterindex.h"
#include "editor/editwidget.h"
#include "editor/filedrops.h"
#include "editor/largedocumentpolicy.h"
#include "editor/plainkeys.h"
#include "editor/scintillabuffer.h"
#include "editor/selectionedits.h"
#include "editor/softbreakkeys.h"
#include "editor/softbreakmouse.h"
#include "editor/softbreakplanner.h"
#include "editor/softbreaktext.h"
#include "editor/textloader.h"
#include "editor/uncutcopy.h"
#include "editor/wrappedcaretkeys.h"

#include <Qsci/qscilexerhtml.h>

#include <QMetaMethod>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

// The members are built in the order the class declares them, not the order written here. m_index
// must stay declared before m_buffer, and m_buffer before m_text, because each is handed to the
// next by reference.
EditControl::EditControl(QWidget *parent)
    : QWidget(parent), m_sci(new EditWidget(this)), m_lexer(new QsciLexerHTML(this)),
      m_index(std::make_unique<CharacterIndex>(m_sci)),
      m_buffer(std::make_unique<ScintillaBuffer>(m_sci, *m_index)),
      m_text(std::make_unique<SoftBreakText>(*m_buffer)), m_uncut(std::make_unique<UncutCopy>(m_sci))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_sci);
    setFocusProxy(m_sci);

    m_sci->setUtf8(true);
    // Enter must put in LF alone. A CR in the buffer is taken for a soft break, so CR LF line ends
    // would be confused with the cuts in long lines.
    m_sci->setEolMode(QsciScintilla::EolUnix);
    // Scintilla gives margin 1 a width by default, so it has to be set to zero to disappear.
    m_sci->setMarginWidth(1, 0);
    m_sci->setWrapMode(QsciScintilla::WrapWord);
    // Shown annotations make Scintilla lay out every changed line at once
    // while word wrap is on; the editor has none to show.
    m_sci->setAnnotationDisplay(QsciScintilla::AnnotationHidden);
    m_sci->setCaretLineVisible(true);
    m_sci->setCaretLineBackgroundColor(QColor(0xf4, 0xf7, 0xfb));
    // The policy, the loader and the change watch are made in this order because each takes the
    // ones before it.
    m_policy = new LargeDocumentPolicy(m_sci, m_lexer);
    connect(m_policy, &LargeDocumentPolicy::notice, this, &EditControl::notice);
    m_loader = std::make_unique<TextLoader>(m_sci, *m_index, *m_policy, *m_text);
    m_changes = new ChangeWatch(m_sci, *m_text, *m_index, *m_policy, *m_loader);
    connect(m_changes, &ChangeWatch::textChanged, this, &EditControl::textChanged);
    connect(m_changes, &ChangeWatch::caretMoved, this, &EditControl::caretMoved);
    connect(m_changes, &ChangeWatch::textEdited, this, &EditControl::textEdited);

    // What leaves for the clipboard or a drag is text: soft breaks stay behind.
    m_sci->setOutgoing([this](QByteArray text) {
        // CR is the soft break mark. Without soft breaks there is nothing to strip, and the text
        // passes through untouched.
        if (m_text->hasSoftBreaks())
            text.replace('\r', QByteArray());
        return text;
    });
    // A function rather than a number, so that the helpers get the row size that fits the wrap at
    // the time they ask.
    const auto pieces = [this] { return pieceBytes(); };
    m_selection = std::make_unique<SelectionEdits>(m_sci, *m_text, *m_policy, pieces);
    new SoftBreakKeys(m_sci, *m_text, *m_uncut, {pieces, [this] { cut(); }, [this] { paste(); }});
    new SoftBreakMouse(m_sci, *m_text, *m_uncut, pieces);
    // After the soft-break keys, so that it has the caret keys first.
    new WrappedCaretKeys(m_sci, *m_text, *m_uncut,
                         [this] { return m_policy->isLarge() && m_policy->wordWrap(); });
    // Installed last, so that it sees a drag of files first.
    m_drops = new FileDrops(
        m_sci->viewport(),
        [this] { return isSignalConnected(QMetaMethod::fromSignal(&EditControl::fileDropped)); }, this);
    connect(m_drops, &FileDrops::chord, this, &EditControl::chord);
    connect(m_drops, &FileDrops::dropped, this,
            [this](const QString &path, Qt::KeyboardModifiers keys, QPoint at) {
                // FileDrops passes on no modifiers but Ctrl and Shift, so the comparison for a
                // link can be exact. Shift alone is a plain drop.
                const DropKind kind = keys == (Qt::ControlModifier | Qt::ShiftModifier) ? LinkDrop
                                      : keys & Qt::ControlModifier                      ? CopyDrop
                                                                                        : PlainDrop;
                // The drop point is in viewport coordinates, which is what Scintilla expects here.
                // It answers with a buffer byte, which still counts soft breaks and so is turned
                // into a text position before it is told.
                const BufferByte position(m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINT,
                                                               static_cast<unsigned long>(at.x()),
                                                               static_cast<long>(at.y())));
                emit fileDropped(path, kind, int(m_text->charOf(position).value()));
            });
    keepOnlyPlainEditingKeys(m_sci);
}

EditControl::~EditControl()
{
    // The widget first, with the filters and watchers attached to it: while it
    // goes it still sends events, which they must not answer from a text gone.
    m_loader.reset();
    // Left to QWidget, the child would go only after the members, with m_text already destroyed.
    // Deleted here, it leaves its parent's list and is not deleted twice. The helpers still held
    // by smart pointers are destroyed after it, so their destructors must not use the widget.
    delete m_sci;
}

void EditControl::flushEdits()
{
    m_changes->flush();
}

QWidget *EditControl::editorWidget() const
{
    return m_sci;
}

void EditControl::setFileDropFilter(std::function<bool(const QString &path)> accepts)
{
    m_drops->setFilter(std::move(accepts));
}

qsizetype EditControl::pieceBytes() const
{
    // Goes by the wrap as shown, not as wanted: a large document may be shown unwrapped although
    // the user asked for wrap.
    return m_policy->wordWrap() ? kWrappedPieceBytes : kPieceBytes;
}

int EditControl::selection(SelectionPart part) const
{
    const BufferByte anchor(m_sci->SendScintilla(QsciScintillaBase::SCI_GETANCHOR));
    const BufferByte cursor(m_sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    // The ends are compared as buffer bytes, which stand in the same order as characters, so one
    // conversion at the end is enough. With the anchor at 9 and the cursor at 4, MinSel picks 4
    // and MaxSel picks 9.
    BufferByte at = cursor;
    switch (part) {
    case MinSel:
        at = std::min(anchor, cursor);
        break;
    case MaxSel:
        at = std::max(anchor, cursor);
        break;
    case AnchorSel:
        at = anchor;
        break;
    case CursorSel:
        break;
    }
    return int(m_text->charOf(at).value());
}

void EditControl::setSelection(int anchor, int cursor)
{
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETSEL,
                         static_cast<unsigned long>(m_text->bufferOf(TextChar(anchor)).value()),
                         static_cast<long>(m_text->bufferOf(TextChar(cursor)).value()));
    // Up and Down go on from the new caret's column, not from one chosen before.
    m_sci->SendScintilla(QsciScintillaBase::SCI_CHOOSECARETX);
}

int EditControl::textLength() const
{
    return int(m_text->charLength().value());
}

int EditControl::lineCount() const
{
    return int(m_text->lineCount());
}

int EditControl::lineFromChar(int position) const
{
    return int(m_text->lineOf(TextChar(position)));
}

int EditControl::charFromLine(int line) const
{
    return int(m_text->lineStart(line).value());
}

int EditControl::lineLength(int line) const
{
    return int(m_text->lineLength(line));
}

long EditControl::bytePos(int charPos) const
{
    // Goes by way of the buffer place, then drops the soft breaks before it. In "éa", position 1
    // gives byte 2, as é takes two bytes in UTF-8; charPos(2) leads back to 1.
    return long(m_text->byteOf(m_text->bufferOf(TextChar(charPos))).value());
}

int EditControl::charPos(long bytePos) const
{
    return int(m_text->charOf(m_text->bufferOf(TextByte(bytePos))).value());
}

QByteArray EditControl::text() const
{
    return m_text->text();
}

QByteArray EditControl::textView() const
{
    if (m_text->hasSoftBreaks())
        return text();
    // Scintilla makes its text contiguous for this pointer and keeps owning the memory.
    // fromRawData wraps it without a copy, so the result must not outlive the next change.
    const auto *data =
        static_cast<const char *>(m_sci->SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return data ? QByteArray::fromRawData(data, m_buffer->length()) : QByteArray();
}

bool EditControl::textViewCopies() const
{
    return m_text->hasSoftBreaks();
}

QString EditControl::textString() const
{
    return QString::fromUtf8(text());
}

void EditControl::setText(const QByteArray &text)
{
    // A text has one line more than it has breaks: "a\nb" counts 2, and an empty text 1.
    qint64 lines = 1;
    // Counted only where it can decide: a text over the byte limit is large anyway.
    if (!LargeDocumentPolicy::isLarge(text.size(), 0))
        lines += text.count('\n');
    beginText(text.size(), lines);
    appendText(text.constData(), text.size());
    endText();
}

void EditControl::beginText(qint64 bytes, qint64 lines)
{
    // Told before the loader touches the buffer, and paired with newTextIn() in endText, so the
    // change watch knows the whole load as one new text.
    m_changes->newTextComing();
    m_loader->begin(bytes, lines, m_policy->wordWrapWanted());
}

void EditControl::appendText(const char *data, qsizetype size)
{
    m_loader->append(data, size);
}

void EditControl::endText()
{
    m_loader->end();
    m_changes->newTextIn();
    // Sent last, when the loader has finished, so listeners can read the complete text.
    emit textReplaced();
}

bool EditControl::hasStyleBytes() const
{
    return m_loader->hasStyleBytes();
}

QByteArray EditControl::textRange(int start, int count) const
{
    // A negative count is taken as zero: start 5 with count -2 gives the empty range from 5 to 5.
    return m_text->bytes(m_text->bufferOf(TextChar(start)),
                         m_text->bufferOf(TextChar(start + std::max(count, 0))));
}

QByteArray EditControl::textBytes(long from, long count) const
{
    return m_text->bytes(m_text->bufferOf(TextByte(from)),
                         m_text->bufferOf(TextByte(from + std::max(count, 0L))));
}

QString EditControl::selectedText() const
{
    const int from = selection(MinSel);
    return QString::fromUtf8(textRange(from, selection(MaxSel) - from));
}

int EditControl::formatTextLength(int start, int count) const
{
    const QByteArray range = textRange(start, count);
    // The export form needs one CR more for each LF. "a\nb" is 3 bytes here and 4 in export form.
    return static_cast<int>(range.size() + range.count('\n'));
}

void EditControl::insertUtf8(const QByteArray &utf8)
{
    replaceSelection(withLfLineEnds(utf8));
}

void EditControl::insert(const QString &text)
{
    insertUtf8(text.toUtf8());
}

void EditControl::deleteRange(int start, int count)
{
    replaceRange(start, count, QByteArray());
}

void EditControl::replaceRange(int start, int count, const QByteArray &utf8)
{
    // Both ends are worked out before anything changes, and a single call replaces the range, so
    // deletion and insertion do not come apart.
    m_text->replace(m_text->bufferOf(TextChar(start)), m_text->bufferOf(TextChar(start + std::max(count, 0))),
                    withLfLineEnds(utf8), pieceBytes());
    // An edit can change the bytes and lines the policy judges by, so it is asked again
    // afterwards.
    m_policy->review();
}

QByteArray EditControl::exportText(int *position, int maxBytes) const
{
    TextChar at(*position);
    QByteArray out = m_text->exportText(&at, maxBytes);
    *position = int(at.value());
    return out;
}

void EditControl::importText(int *position, const QByteArray &text)
{
    const BufferByte at = m_text->bufferOf(TextChar(*position));
    // An empty range at the position makes this a pure insertion. Unlike replaceRange, line ends
    // are not converted, so the caller must bring LF. The position then moves by characters, not
    // bytes: "é\n" is 3 bytes and moves it by 2.
    m_text->replace(at, at, text, pieceBytes());
    m_policy->review();
    *position += int(Utf8::characterCount(text.constData(), text.size()));
}

bool EditControl::isChanged() const
{
    // Scintilla's own flag clears when undo gets back to the save point; the forced one stays
    // until setChanged(false).
    return m_forcedChanged || m_sci->SendScintilla(QsciScintillaBase::SCI_GETMODIFY) != 0;
}

void EditControl::setChanged(bool changed)
{
    m_forcedChanged = changed;
    if (!changed)
        m_sci->SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
}

bool EditControl::undo()
{
    if (!m_sci->SendScintilla(QsciScintillaBase::SCI_CANUNDO))
        return false;
    m_sci->SendScintilla(QsciScintillaBase::SCI_UNDO);
    return true;
}

void EditControl::resetUndo()
{
    // Scintilla also sets its save point here, so right afterwards isChanged() depends on the
    // forced flag alone.
    m_sci->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
}

void EditControl::beginUndoGroup()
{
    m_sci->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
}

void EditControl::endUndoGroup()
{
    m_sci->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
}

void EditControl::replaceSelection(QByteArray text)
{
    m_selection->replace(std::move(text));
}

void EditControl::cut()
{
    m_selection->cut();
}

void EditControl::copy()
{
    // Needs no help from m_selection, because the outgoing hook set in the constructor removes
    // soft breaks on the way to the clipboard.
    m_sci->copy();
}

void EditControl::paste()
{
    m_selection->paste();
}

void EditControl::clear()
{
    m_selection->clear();
}

bool EditControl::wordWrap() const
{
    return m_policy->wordWrap();
}

bool EditControl::wordWrapWanted() const
{
    return m_policy->wordWrapWanted();
}

void EditControl::setWordWrap(bool on)
{
    // Taken before the switch, since pieceBytes() follows the wrap the policy shows.
    const qsizetype before = pieceBytes();
    m_policy->setWordWrap(on);
    // Rows cut for the other way of showing would show as short lines in a
    // wrapped paragraph, or cost a long layout at every key unwrapped. They
    // are cut anew while there is no history that speaks of their places.
    if (pieceBytes() != before && m_text->hasSoftBreaks() &&
        !m_sci->SendScintilla(QsciScintillaBase::SCI_CANUNDO))
        recutRows();
}

void EditControl::recutRows()
{
    // Kept as text positions, which stay true because only soft breaks move. Buffer bytes would
    // point elsewhere once the rows are cut anew.
    const int anchor = selection(AnchorSel);
    const int caret = selection(CursorSel);
    const bool changed = isChanged();
    m_loader->recut(pieceBytes());
    // A new cut is no change of the text, so the flag is put back as it was before the loader ran.
    setChanged(changed);
    setSelection(anchor, caret);
    m_sci->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
}

bool EditControl::isLarge() const
{
    return m_policy->isLarge();
}

void EditControl::setEditorFont(const QFont &font)
{
    m_font = font;
    m_lexer->setDefaultFont(font);
    // Style -1 stands for all styles of the lexer.
    m_lexer->setFont(font, -1);
    m_sci->setFont(font);
}

QFont EditControl::editorFont() const
{
    return m_font;
}

void EditControl::disableRefresh()
{
    // Only the first disable and the last enable reach the viewport. After two disables, one
    // enable leaves the count at 1 and painting off.
    if (m_refreshOff++ == 0)
        m_sci->viewport()->setUpdatesEnabled(false);
}

void EditControl::enableRefresh()
{
    // An enable without a disable is ignored, so the count cannot fall below zero.
    if (m_refreshOff > 0 && --m_refreshOff == 0)
        m_sci->viewport()->setUpdatesEnabled(true);
}

QString EditControl::rowProblem() const
{
    return m_text->problem();
}
