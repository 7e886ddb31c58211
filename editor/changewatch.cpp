#include "editor/changewatch.h"

#include "editor/characterindex.h"
#include "editor/editwidget.h"
#include "editor/largedocumentpolicy.h"
#include "editor/softbreaktext.h"
#include "editor/textloader.h"

#include <utility>

namespace {

// Whatever a large document still hears of (see LargeDocumentPolicy) and the changes themselves.
constexpr int kTextTouched = QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT |
                             QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE;

} // namespace

// Text typed, pasted or put back by an undo reaches the buffer without passing
// the edit control: the soft breaks, the character index and the
// large-document rule hear of it from Scintilla.
ChangeWatch::ChangeWatch(EditWidget *sci, SoftBreakText &text, CharacterIndex &index,
                         LargeDocumentPolicy &policy, const TextLoader &loader)
    : QObject(sci), m_sci(sci), m_text(text), m_index(index), m_policy(policy), m_loader(loader)
{
    // Changes made in one piece, which Scintilla may not tell of.
    m_text.setChangeListener([this](TextByte at, qint64 removed, const QByteArray &inserted) {
        m_textTouched = true;
        flush();
        emit textEdited(at.value(), removed, inserted);
    });
    connect(m_sci, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *text, int length, int, int, int, int, int, int) {
                bufferChanging(position, type, length);
                // A text being loaded notes its own soft breaks.
                if (!m_loader.isLoading() && (type & QsciScintillaBase::SC_MOD_BEFOREINSERT))
                    m_text.bufferInserting(BufferByte(position), length);
                else if (!m_loader.isLoading() && (type & QsciScintillaBase::SC_MOD_BEFOREDELETE))
                    m_text.bufferDeleting(BufferByte(position), length);
                if ((type & QsciScintillaBase::SC_MOD_INSERTTEXT) && text)
                    m_index.noteInserted(text, length);
                if (type & kTextTouched)
                    m_textTouched = true;
                if (type & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT))
                    m_policy.changed();
                else if (type &
                         (QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE))
                    m_policy.changing();
            });
    // Scintilla reports its changes before it paints them; colouring counts as a change there,
    // so only one that touched the text (noted as it came) is told as such.
    connect(m_sci, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        flush();
        if ((updated & QsciScintillaBase::SC_UPDATE_CONTENT) && std::exchange(m_textTouched, false))
            emit textChanged();
        if (updated & QsciScintillaBase::SC_UPDATE_SELECTION)
            emit caretMoved();
    });
    // A large document is not told of insertions (see LargeDocumentPolicy):
    // typed characters and pasted or dropped text are noted as they come.
    connect(m_sci, &QsciScintillaBase::SCN_CHARADDED, this, [this](int c) {
        if (c < 0 || c >= 0x80)
            m_index.hold();
    });
    m_sci->setIncoming(
        [this](const QByteArray &text) { m_index.noteInserted(text.constData(), text.size()); });
}

// A change Scintilla is about to make by itself (typing, undo, redo), told as
// a change of the text: a deletion at once, while its bytes are there, an
// insertion once its text is in.
void ChangeWatch::bufferChanging(int position, int type, int length)
{
    if (m_loader.isLoading() || m_text.isChanging())
        return;
    const bool deleting = type & QsciScintillaBase::SC_MOD_BEFOREDELETE;
    const bool inserting = type & QsciScintillaBase::SC_MOD_BEFOREINSERT;
    if (!deleting && !inserting)
        return;
    flush();
    const BufferByte from(position);
    if (deleting) {
        const TextByte at = m_text.byteOf(from);
        const qint64 removed = m_text.byteOf(from + length) - at;
        if (removed > 0)
            emit textEdited(at.value(), removed, QByteArray());
    } else {
        m_pendingInsert = {position, length, m_text.byteOf(from).value()};
    }
}

void ChangeWatch::flush()
{
    if (m_pendingInsert.position < 0)
        return;
    const PendingInsert insert = std::exchange(m_pendingInsert, PendingInsert());
    const QByteArray inserted =
        m_text.bytes(BufferByte(insert.position), BufferByte(insert.position + insert.length));
    if (!inserted.isEmpty())
        emit textEdited(insert.at, 0, inserted);
}

void ChangeWatch::newTextComing()
{
    m_textTouched = true;
}

void ChangeWatch::newTextIn()
{
    m_pendingInsert = PendingInsert();
}
