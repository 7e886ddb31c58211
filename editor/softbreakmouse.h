// The mouse on an edit control whose text holds soft breaks. A double click
// selects a whole word, also one that a soft break cuts (Scintilla stops at
// it as at a line end); text dragged within the control, or dropped onto it,
// goes in as any change does, so that no soft break comes to stand beside a
// line break.
#pragma once

#include <QObject>

#include <functional>

class QDropEvent;
class QsciScintilla;
class QWidget;
class SoftBreakText;
class UncutCopy;

class SoftBreakMouse : public QObject {
public:
    SoftBreakMouse(QsciScintilla *sci, SoftBreakText &text, UncutCopy &copy,
                   std::function<qsizetype()> pieceBytes);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void widenWordSelection();
    bool dropText(QDropEvent *drop);

    QsciScintilla *m_sci;
    QWidget *m_viewport = nullptr;
    SoftBreakText &m_text;
    UncutCopy &m_copy;
    std::function<qsizetype()> m_pieceBytes;
};
