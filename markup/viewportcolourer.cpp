#include "markup/viewportcolourer.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace {

// How far back from the top line the colourer looks for the tag, comment or
// script the line starts in: a tag longer than this starts uncoloured.
constexpr long kLookBack = 4096;
// The most a screen colours at once: a line longer than the screen can show
// is coloured only at its start.
constexpr long kMostColoured = 256 * 1024;

} // namespace

ViewportColourer::ViewportColourer(QsciScintilla *sci, const QByteArray &knownNames)
    : QObject(sci), m_sci(sci), m_styler(knownNames)
{
    connect(m_sci, &QsciScintillaBase::SCN_STYLENEEDED, this, &ViewportColourer::styleNeeded);
    connect(m_sci, &QsciScintillaBase::SCN_UPDATEUI, this, &ViewportColourer::updated);
}

void ViewportColourer::setActive(bool on)
{
    m_active = on;
    if (!on)
        return;
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETLEXER, QsciScintillaBase::SCLEX_CONTAINER);
    styleVisible();
}

void ViewportColourer::styleNeeded(int position)
{
    if (!m_active)
        return;
    const long styledTo = styleVisible();
    // Scintilla asks again on every paint until it holds styles up to here;
    // what lies beyond the screen is coloured when it comes into view.
    if (position > styledTo)
        m_sci->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, static_cast<unsigned long>(position), 0L);
}

void ViewportColourer::updated(int what)
{
    if (m_active && (what & (QsciScintillaBase::SC_UPDATE_V_SCROLL | QsciScintillaBase::SC_UPDATE_CONTENT)))
        styleVisible();
}

long ViewportColourer::styleVisible()
{
    const long top = m_sci->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const long screen = m_sci->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    const long firstLine =
        m_sci->SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(top));
    const long lastLine = m_sci->SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE,
                                               static_cast<unsigned long>(top + screen + 1));
    const long length = m_sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const long from =
        m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstLine));
    const long next = m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                           static_cast<unsigned long>(lastLine + 1));
    const long to = std::min(next < 0 ? length : std::min(next, length), from + kMostColoured);
    if (from < 0 || to <= from)
        return std::max(from, 0L);
    const long start = std::max(0L, from - kLookBack);
    QByteArray text(to - start + 1, '\0');
    m_sci->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, start, to, text.data());
    const qsizetype resync = HtmlStyler::resyncPoint(text.constData(), from - start, kLookBack);
    QByteArray styles(to - start - resync, '\0');
    m_styler.style(text.constData() + resync, styles.size(), styles.data());
    const qsizetype skip = (from - start) - resync;
    m_sci->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, static_cast<unsigned long>(from), 0L);
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, static_cast<uintptr_t>(to - from),
                         styles.constData() + skip);
    return to;
}
