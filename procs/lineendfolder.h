// Programs end their lines in LF, old ones in CR LF, and the separator between
// two runs holds bare CRs: the output window shows each of them as one line
// break. Pieces arrive as they were read, so a CR LF may be split between two.
#pragma once

#include <QByteArray>

class LineEndFolder {
public:
    // The piece with CR LF and a lone CR each turned into one LF.
    QByteArray fold(const QByteArray &piece);
    // Forgets a CR that ended the last piece (the text was cleared).
    void reset() { m_afterCr = false; }

private:
    bool m_afterCr = false;
};
