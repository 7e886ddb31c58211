// Character positions in a Scintilla buffer of UTF-8: the editor counts
// characters (code points), Scintilla counts bytes. Pure ASCII text needs no
// index, positions are byte offsets; Scintilla's line character index comes
// with the first character beyond ASCII, however it arrives.
#pragma once

#include <QtGlobal>

class QsciScintilla;

class CharacterIndex {
public:
    explicit CharacterIndex(QsciScintilla *sci) : m_sci(sci) {}

    [[nodiscard]] long bytePos(int charPos) const;
    [[nodiscard]] int charPos(long bytePos) const;
    // The character position where line starts.
    [[nodiscard]] int lineStart(int line) const;

    // Text just put into the buffer: beyond ASCII it needs the index.
    void noteInserted(const char *text, qsizetype size);
    // Characters beyond ASCII came into the buffer unseen: positions count them from now on.
    void hold();
    // The buffer is about to be replaced whole.
    void reset();
    // Around a large change: rebuilding the index once afterwards is cheaper
    // than keeping it up to date line by line.
    void suspend();
    void resume();
    [[nodiscard]] bool held() const { return m_held; }

    CharacterIndex(const CharacterIndex &) = delete;
    CharacterIndex &operator=(const CharacterIndex &) = delete;

private:
    [[nodiscard]] long byteLength() const;

    QsciScintilla *m_sci;
    bool m_held = false;
};
