// Puts a new text into an edit control's buffer in pieces, as a file is read,
// so that a large file is never held whole beside the buffer: the buffer is
// made for the size to expect (without style bytes when the text will be
// large), long lines are cut into rows as they come, and the history and the
// character index start afresh.
#pragma once

#include <QtGlobal>

#include <memory>

class BulkChange;
class CharacterIndex;
class LargeDocumentPolicy;
class QsciScintilla;
class SoftBreakText;

class TextLoader {
public:
    TextLoader(QsciScintilla *sci, CharacterIndex &index, LargeDocumentPolicy &policy, SoftBreakText &text);
    ~TextLoader();

    // bytes: the size to expect; lines, when known, the number of lines.
    // wrapWanted: whether the text will be shown wrapped, if not large.
    void begin(qint64 bytes, qint64 lines, bool wrapWanted);
    // A piece in buffer form (UTF-8, LF line ends).
    void append(const char *data, qsizetype size);
    void end();
    // Between begin and end.
    [[nodiscard]] bool isLoading() const { return bool(m_bulk); }

    // Cuts the text's long lines anew into rows of pieceBytes, as they are to
    // be shown now; the text, the document and its rule stay as they are, the
    // undo history goes.
    void recut(qsizetype pieceBytes);

    // Whether the buffer keeps a style byte per character.
    [[nodiscard]] bool hasStyleBytes() const;

    TextLoader(const TextLoader &) = delete;
    TextLoader &operator=(const TextLoader &) = delete;

private:
    void useNewDocument(bool styleBytes);
    void appendRows(const char *data, qsizetype size);

    QsciScintilla *m_sci;
    CharacterIndex &m_index;
    LargeDocumentPolicy &m_policy;
    SoftBreakText &m_text;
    std::unique_ptr<BulkChange> m_bulk;
    bool m_beyondAscii = false;
    qsizetype m_rowBytes = 0;   // bytes of the last row so far
    qsizetype m_pieceBytes = 0; // of the rows a long line is cut into
};
