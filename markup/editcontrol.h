// The text buffer of one document: the operations the editor relies on, over
// QScintilla. Nothing of Scintilla is visible past this class.
//
// Positions are 0-based character indices (code points) and a line break is
// one position: the buffer always holds LF line ends. Text goes in and out as
// UTF-8; the "export form" writes each line break as CR LF.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QWidget>

class QsciScintilla;
class QsciLexerHTML;

// A search request and its result, shared by Find, Replace and macros.
struct MLE_SEARCHDATA {
    QString find;
    QString replace;
    int start = -1;      // where the search begins; -1: the cursor
    int stop = -1;       // where it ends (exclusive); -1: the end of the text
    int foundLength = 0; // characters matched, set by a successful search
};

class EditControl : public QWidget {
    Q_OBJECT

public:
    enum SelectionPart { MinSel = 1, MaxSel = 2, AnchorSel = 3, CursorSel = 4 };
    enum SearchFlag { CaseSensitive = 1, SelectMatch = 2 };

    explicit EditControl(QWidget *parent = nullptr);
    ~EditControl() override;

    // Selection and positions.
    int selection(SelectionPart part) const;
    void setSelection(int anchor, int cursor);
    int textLength() const;
    int lineCount() const;
    int lineFromChar(int position) const;
    int charFromLine(int line) const;
    int lineLength(int line) const;

    // Text.
    QByteArray text() const; // whole buffer, UTF-8 with LF line ends
    // The buffer without a copy; valid only until the text next changes.
    QByteArray textView() const;
    QString textString() const;
    // Replaces the whole buffer with text in buffer form (UTF-8, LF), as is.
    void setText(const QByteArray &text);
    QByteArray textRange(int start, int count) const;
    QString selectedText() const;
    int formatTextLength(int start, int count) const; // bytes of the range in export form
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

    bool search(MLE_SEARCHDATA &data, int flags);

    // Modified flag, undo and the clipboard.
    bool isChanged() const;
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
    bool wordWrap() const;
    void setWordWrap(bool on);
    void setEditorFont(const QFont &font);
    QFont editorFont() const;
    void disableRefresh();
    void enableRefresh();

    QWidget *editorWidget() const;

signals:
    // Both mouse buttons pressed together over the text.
    void chord();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    long bytePos(int charPos) const;
    int charPos(long bytePos) const;
    long byteLength() const;
    void restrictKeyBindings();
    void ensureCharIndex();
    // Text just put into the buffer: beyond ASCII it needs the character index.
    void noteInserted(const QByteArray &text);

    QsciScintilla *m_sci;
    QsciLexerHTML *m_lexer;
    QFont m_font;
    bool m_charIndex = false; // positions need the index once a character beyond ASCII is in
    bool m_forcedChanged = false;
    int m_refreshOff = 0;
};
