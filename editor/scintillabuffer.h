// The buffer of an edit control's Scintilla widget, as the text with its soft
// breaks reads and changes it. Characters are counted through the control's
// character index; a large change is made as one bulk change (BulkChange).
#pragma once

#include "editor/bufferaccess.h"

class CharacterIndex;
class QsciScintilla;

class ScintillaBuffer : public BufferAccess {
public:
    ScintillaBuffer(QsciScintilla *sci, CharacterIndex &index) : m_sci(sci), m_index(index) {}

    [[nodiscard]] qint64 length() const override;
    [[nodiscard]] char at(qint64 position) const override;
    [[nodiscard]] const char *range(qint64 position, qint64 length) const override;
    [[nodiscard]] qint64 rowCount() const override;
    [[nodiscard]] qint64 rowOf(qint64 position) const override;
    [[nodiscard]] qint64 rowStart(qint64 row) const override;
    [[nodiscard]] qint64 rowEnd(qint64 row) const override;
    [[nodiscard]] qint64 charOf(qint64 position) const override;
    [[nodiscard]] qint64 positionOfChar(qint64 character) const override;
    void replace(qint64 from, qint64 to, const char *text, qint64 size) override;

private:
    QsciScintilla *m_sci;
    CharacterIndex &m_index;
};
