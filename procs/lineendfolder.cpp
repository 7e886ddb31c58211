/*
 * Folds line ends piece by piece, remembering in m_afterCr whether the last character was a CR.
 */
#include "procs/lineendfolder.h"

QByteArray LineEndFolder::fold(const QByteArray &piece)
{
    // Nothing to fold: the piece is returned as it is. An empty piece leaves the remembered CR
    // standing.
    if (!piece.contains('\r') && !(m_afterCr && piece.startsWith('\n'))) {
        if (!piece.isEmpty())
            m_afterCr = false;
        return piece;
    }
    QByteArray folded;
    folded.reserve(piece.size());
    for (const char c : piece) {
        // The CR already gave the line break: "a\r" then "\nb" yields "a\n" then "b".
        if (c == '\n' && m_afterCr) {
            m_afterCr = false;
            continue;
        }
        m_afterCr = c == '\r';
        folded.append(m_afterCr ? '\n' : c);
    }
    return folded;
}
