#include "editor/editcontrol.h"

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

#include <utility>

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
    m_sci->setEolMode(QsciScintilla::EolUnix);
    m_sci->setMarginWidth(1, 0);
    m_sci->setWrapMode(QsciScintilla::WrapWord);
    // Shown annotations make Scintilla lay out every changed line at once
    // while word wrap is on; the editor has none to show.
    m_sci->setAnnotationDisplay(QsciScintilla::AnnotationHidden);
    m_sci->setCaretLineVisible(true);
    m_sci->setCaretLineBackgroundColor(QColor(0xf4, 0xf7, 0xfb));
    m_policy = new LargeDocumentPolicy(m_sci, m_lexer);
    connect(m_policy, &LargeDocumentPolicy::notice, this, &EditControl::notice);
    m_loader = std::make_unique<TextLoader>(m_sci, *m_index, *m_policy, *m_text);
    m_changes = new ChangeWatch(m_sci, *m_text, *m_index, *m_policy, *m_loader);
    connect(m_changes, &ChangeWatch::textChanged, this, &EditControl::textChanged);
    connect(m_changes, &ChangeWatch::caretMoved, this, &EditControl::caretMoved);
    connect(m_changes, &ChangeWatch::textEdited, this, &EditControl::textEdited);

    // What leaves for the clipboard or a drag is text: soft breaks stay behind.
    m_sci->setOutgoing([this](QByteArray text) {
        if (m_text->hasSoftBreaks())
            text.replace('\r', QByteArray());
        return text;
    });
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
                const DropKind kind = keys == (Qt::ControlModifier | Qt::ShiftModifier) ? LinkDrop
                                      : keys & Qt::ControlModifier                      ? CopyDrop
                                                                                        : PlainDrop;
                const BufferByte position(m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINT,
                                                               static_cast<unsigned long>(at.x()),
                                                               static_cast<long>(at.y())));
                emit fileDropped(path, kind, int(m_text->charOf(position).value()));
            });
    keepOnlyPlainEditingKeys(m_sci);
    // No menu of Scintilla's own on the right button: its items went round the
    // edits above (a pasted line of megabytes went in uncut), it named keys the
    // hotkey table gives to other commands, and it opened after the chord too.
    // The Edit menu carries those commands.
    m_sci->setContextMenuPolicy(Qt::PreventContextMenu);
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

SoftBreakText &EditControl::softBreakText() const
{
    return *m_text;
}

const BufferAccess &EditControl::buffer() const
{
    return *m_buffer;
}

BufferByte EditControl::bufferAnchor() const
{
    return BufferByte(m_sci->SendScintilla(QsciScintillaBase::SCI_GETANCHOR));
}

BufferByte EditControl::bufferCaret() const
{
    return BufferByte(m_sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
}

void EditControl::selectBuffer(BufferByte anchor, BufferByte caret)
{
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(anchor.value()),
                         static_cast<long>(caret.value()));
    // Up and Down go on from the new caret's column, not from one chosen before.
    m_sci->SendScintilla(QsciScintillaBase::SCI_CHOOSECARETX);
}

void EditControl::replaceSelection(QByteArray text)
{
    m_selection->replace(std::move(text));
}

void EditControl::changedHere()
{
    m_policy->review();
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
    // The document gets the font each time it becomes current: the same one
    // again would have Scintilla lay out and wrap the whole text anew.
    if (m_fontSet && font == m_font)
        return;
    m_fontSet = true;
    m_font = font;
    m_lexer->setDefaultFont(font);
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
