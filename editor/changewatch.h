// Every change of the edit control's text, however it came: typed, pasted,
// undone or made through the text at once. Each edit is told in bytes of the
// text (soft breaks left out); that the text changed or the caret moved is
// told as the change is painted.
#pragma once

#include <QObject>

class CharacterIndex;
class EditWidget;
class LargeDocumentPolicy;
class SoftBreakText;
class TextLoader;

class ChangeWatch : public QObject {
    Q_OBJECT

public:
    ChangeWatch(EditWidget *sci, SoftBreakText &text, CharacterIndex &index, LargeDocumentPolicy &policy,
                const TextLoader &loader);

    // Tells at once of an insertion whose text is not yet told.
    void flush();
    // A whole new text is being put in; it is told as one change when painted.
    void newTextComing();
    // The new text is in: nothing Scintilla did before it is still to tell.
    void newTextIn();

signals:
    void textChanged();
    void caretMoved();
    void textEdited(qint64 at, qint64 removed, const QByteArray &inserted);

private:
    void bufferChanging(int position, int type, int length);

    EditWidget *m_sci;
    SoftBreakText &m_text;
    CharacterIndex &m_index;
    LargeDocumentPolicy &m_policy;
    const TextLoader &m_loader;
    // The text changed since textChanged was last sent.
    bool m_textTouched = false;
    // An insertion Scintilla made, whose text is told once it is in.
    struct PendingInsert {
        qint64 position = -1;
        qint64 length = 0;
        qint64 at = 0;
    };
    PendingInsert m_pendingInsert;
};
