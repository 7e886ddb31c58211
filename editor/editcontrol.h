// The text buffer of one document: the operations the editor relies on, over
// QScintilla. Nothing of Scintilla is visible past this class.
//
// Positions are 0-based character indices (code points) and a line break is
// one position: the buffer always holds LF line ends. Text goes in and out as
// UTF-8; the "export form" writes each line break as CR LF. An overlong line
// is held cut into rows (see SoftBreakText); positions, lines, text and keys
// here are the text's, the rows are seen only on the screen.
#pragma once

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

class EditControl : public QWidget {
    Q_OBJECT

public:
    enum SelectionPart { MinSel = 1, MaxSel = 2, AnchorSel = 3, CursorSel = 4 };
    // How a file was dropped: plain, with Ctrl (copy), with Ctrl and Shift (link).
    enum DropKind { PlainDrop, CopyDrop, LinkDrop };

    explicit EditControl(QWidget *parent = nullptr);
    ~EditControl() override;

    // Selection and positions.
    [[nodiscard]] int selection(SelectionPart part) const;
    void setSelection(int anchor, int cursor);
    [[nodiscard]] int textLength() const;
    [[nodiscard]] int lineCount() const;
    [[nodiscard]] int lineFromChar(int position) const;
    [[nodiscard]] int charFromLine(int line) const;
    [[nodiscard]] int lineLength(int line) const;
    // The byte offset of a position in the text's UTF-8, and the position of a byte offset.
    [[nodiscard]] long bytePos(int charPos) const;
    [[nodiscard]] int charPos(long bytePos) const;

    // Text.
    [[nodiscard]] QByteArray text() const; // whole buffer, UTF-8 with LF line ends
    // The text without a copy where the buffer holds it as it is; valid only
    // until the text next changes.
    [[nodiscard]] QByteArray textView() const;
    // Whether textView() makes a copy: then a large text is better read in
    // pieces with textBytes.
    [[nodiscard]] bool textViewCopies() const;
    [[nodiscard]] QString textString() const;
    // Replaces the whole buffer with text in buffer form (UTF-8, LF), as is.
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
    [[nodiscard]] QByteArray textRange(int start, int count) const;
    // count bytes of the text from byte offset from (see bytePos).
    [[nodiscard]] QByteArray textBytes(long from, long count) const;
    [[nodiscard]] QString selectedText() const;
    [[nodiscard]] int formatTextLength(int start, int count) const; // bytes of the range in export form
    // Replaces the selection (a CR LF pair becomes one line break); cursor after it.
    void insert(const QString &text);
    void insertUtf8(const QByteArray &utf8);
    void deleteRange(int start, int count);
    // Replaces count characters from start with UTF-8 text as one edit.
    void replaceRange(int start, int count, const QByteArray &utf8);
    // Appends the export form from *position on, at most maxBytes; advances *position.
    // Returns the bytes copied; a CR LF pair is never split across two calls.
    QByteArray exportText(int *position, int maxBytes = 65535) const;
    // Inserts text in buffer form at *position, as is, and advances *position.
    void importText(int *position, const QByteArray &text);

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

    // Empty while the text and its rows are as they must be; else what is
    // wrong. For tests.
    [[nodiscard]] QString rowProblem() const;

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
    // `inserted` came. Typing, pastes, undo, redo and the operations above all
    // come by here; a whole new text comes as textReplaced instead.
    void textEdited(qint64 at, qint64 removed, const QByteArray &inserted);
    void textReplaced();

private:
    // The size of the rows a long new line is cut into, as it will be shown.
    [[nodiscard]] qsizetype pieceBytes() const;
    // Replaces the selection with text in buffer form; the caret after it.
    void replaceSelection(QByteArray text);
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
    bool m_forcedChanged = false;
    int m_refreshOff = 0;
};
