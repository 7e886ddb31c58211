// The edit control of one document, over QScintilla: its text as the
// commands see it (EditText: positions in characters, lines, reading and
// edits), and the widget's own part: set-up, loading, undo and the changed
// flag, the clipboard, word wrap, fonts and refresh. Nothing of Scintilla is
// visible past this class; an overlong line is held cut into rows (see
// SoftBreakText), which only the screen shows.
#pragma once

#include "editor/edittext.h"

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class ChangeWatch;
class CharacterIndex;
class EditWidget;
class FileDrops;
class LargeDocumentPolicy;
class QsciLexerHTML;
class ScintillaBuffer;
class SelectionEdits;
class SoftBreakText;
class TextLoader;
class UncutCopy;

class EditControl : public QWidget, public EditText {
    Q_OBJECT

public:
    // How a file was dropped: plain, with Ctrl (copy), with Ctrl and Shift (link).
    enum DropKind { PlainDrop, CopyDrop, LinkDrop };

    explicit EditControl(QWidget *parent = nullptr);
    ~EditControl() override;

    // The text whole, in buffer form (UTF-8, LF), as is.
    void setText(const QByteArray &text);
    // The same in pieces, so that a file read in chunks is never held whole
    // beside the buffer: beginText with the size to expect, appendText for
    // each piece in buffer form, endText. A text that will be large (by its
    // bytes, or lines when known) goes into a buffer without style bytes.
    void beginText(qint64 bytes, qint64 lines = 0);
    void appendText(const char *data, qsizetype size);
    void endText();
    // Whether the buffer keeps a style byte per character: one made for a
    // large text does not, and is coloured on the screen only.
    [[nodiscard]] bool hasStyleBytes() const;

    // Modified flag, undo and the clipboard.
    [[nodiscard]] bool isChanged() const;
    void setChanged(bool changed);
    bool undo();
    void resetUndo();
    void beginUndoGroup();
    void endUndoGroup();
    void cut();
    void copy();
    void paste();
    void clear();

    // Appearance.
    // Word wrap as shown. A large document is shown without it until the user
    // turns it on (see LargeDocumentPolicy).
    [[nodiscard]] bool wordWrap() const;
    // The wrap the user asked for last, which a large document does without.
    [[nodiscard]] bool wordWrapWanted() const;
    void setWordWrap(bool on);
    // Shown without wrap and with only the lines on the screen coloured.
    [[nodiscard]] bool isLarge() const;
    void setEditorFont(const QFont &font);
    [[nodiscard]] QFont editorFont() const;
    // Counted: each disableRefresh needs its enableRefresh.
    void disableRefresh();
    void enableRefresh();
    [[nodiscard]] bool isRefreshDisabled() const { return m_refreshOff > 0; }

    [[nodiscard]] QWidget *editorWidget() const;
    // Which single files a file drag may drop; without a filter, any. A drag
    // of local files that is not taken is refused, never dropped as text.
    void setFileDropFilter(std::function<bool(const QString &path)> accepts);

    // Tells at once of an insertion Scintilla made whose text is not yet told
    // (see textEdited); it is told anyway before the next change is.
    void flushEdits();

signals:
    // Both mouse buttons pressed together over the text.
    void chord();
    // One local file dropped on the text at position. File drops are taken
    // only while something listens; otherwise they go to the text as before.
    void fileDropped(const QString &path, EditControl::DropKind kind, int position);
    // The document's word wrap may have changed; text, if any, says why.
    void notice(const QString &text);
    // The text changed, or the caret or the selection moved: told as the change is painted,
    // however it came (typed, pasted, undone, loaded or replaced), so that listeners wait
    // for nothing and never run inside the change itself.
    void textChanged();
    void caretMoved();
    // Every change of the text, in order, in bytes of its UTF-8 (LF line
    // ends, no soft breaks): at the byte `at`, `removed` bytes went and
    // `inserted` came. Typing, pastes, undo, redo and every edit of EditText
    // come by here; a whole new text comes as textReplaced instead.
    void textEdited(qint64 at, qint64 removed, const QByteArray &inserted);
    void textReplaced();

private:
    [[nodiscard]] SoftBreakText &softBreakText() const override;
    [[nodiscard]] const BufferAccess &buffer() const override;
    [[nodiscard]] BufferByte bufferAnchor() const override;
    [[nodiscard]] BufferByte bufferCaret() const override;
    void selectBuffer(BufferByte anchor, BufferByte caret) override;
    void replaceSelection(QByteArray text) override;
    [[nodiscard]] qsizetype pieceBytes() const override;
    void changedHere() override;
    void recutRows();

    EditWidget *m_sci;
    QsciLexerHTML *m_lexer;
    std::unique_ptr<CharacterIndex> m_index;
    std::unique_ptr<ScintillaBuffer> m_buffer;
    std::unique_ptr<SoftBreakText> m_text;
    std::unique_ptr<UncutCopy> m_uncut;
    std::unique_ptr<TextLoader> m_loader;
    std::unique_ptr<SelectionEdits> m_selection;
    LargeDocumentPolicy *m_policy;
    FileDrops *m_drops;
    ChangeWatch *m_changes;
    QFont m_font;
    bool m_fontSet = false; // m_font is in force
    bool m_forcedChanged = false;
    int m_refreshOff = 0;
};
