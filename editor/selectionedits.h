// Edits of the selection that must not see soft breaks: replacing it, cut,
// paste and Delete. Where the text has no soft breaks and the paste makes no
// overlong line, Scintilla does them itself.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <functional>

class EditWidget;
class LargeDocumentPolicy;
class SoftBreakText;

class SelectionEdits {
public:
    SelectionEdits(EditWidget *sci, SoftBreakText &text, LargeDocumentPolicy &policy,
                   std::function<qsizetype()> pieceBytes);

    // Replaces the selection with text in buffer form; the caret after it.
    void replace(QByteArray text);
    void cut();
    void paste();
    // Deletes the selection, or the character after the caret.
    void clear();

private:
    EditWidget *m_sci;
    SoftBreakText &m_text;
    LargeDocumentPolicy &m_policy;
    std::function<qsizetype()> m_pieceBytes;
};
