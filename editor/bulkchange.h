// Around one large change to a Scintilla buffer: Scintilla wraps every line of
// a large insertion at once while word wrap is on; without wrap it inserts at
// once and wraps the visible lines lazily after. A character index in use is
// rebuilt once after the change, and change notifications stay off meanwhile.
#pragma once

#include <Qsci/qsciscintilla.h>

class CharacterIndex;

class BulkChange {
public:
    BulkChange(QsciScintilla *sci, qint64 size, CharacterIndex &index);
    ~BulkChange();
    // Whether the change is large enough to be made so, untold.
    [[nodiscard]] bool isActive() const { return m_active; }
    BulkChange(const BulkChange &) = delete;
    BulkChange &operator=(const BulkChange &) = delete;

private:
    QsciScintilla *m_sci;
    QsciScintilla::WrapMode m_mode;
    bool m_active;
    CharacterIndex &m_index;
    long m_eventMask = 0;
};
