#include "markup/viewportcolourer.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <iterator>

namespace {

// How far back from the top line the colourer looks for the tag, comment or
// script the line starts in: a tag longer than this starts uncoloured.
constexpr long kLookBack = 4096;
// The most a screen colours at once: a line longer than the screen can show
// is coloured only at its start.
constexpr long kMostColoured = 256 * 1024;

// The styles HtmlStyler writes that have a colour of their own, in the order
// of their indicators from the first one free for containers.
constexpr HtmlStyler::Style kColouredStyles[] = {
    HtmlStyler::Tag,
    HtmlStyler::UnknownTag,
    HtmlStyler::Attribute,
    HtmlStyler::UnknownAttribute,
    HtmlStyler::Number,
    HtmlStyler::DoubleString,
    HtmlStyler::SingleString,
    HtmlStyler::Other,
    HtmlStyler::Comment,
    HtmlStyler::Entity,
    HtmlStyler::TagEnd,
    HtmlStyler::XmlStart,
    HtmlStyler::Value,
    HtmlStyler::SgmlDefault,
    HtmlStyler::SgmlCommand,
    HtmlStyler::SgmlParameter,
    HtmlStyler::SgmlDoubleString,
    HtmlStyler::SgmlSimpleString,
    HtmlStyler::ScriptDefault,
};
constexpr int kFirstIndicator = QsciScintillaBase::INDIC_CONTAINER;
constexpr int kIndicators = int(std::size(kColouredStyles));
static_assert(kFirstIndicator + kIndicators <= QsciScintillaBase::INDIC_MAX + 1);

} // namespace

bool ViewportColourer::hasStyleBytes(const QsciScintilla *sci)
{
    return !(sci->SendScintilla(QsciScintillaBase::SCI_GETDOCUMENTOPTIONS) &
             QsciScintillaBase::SC_DOCUMENTOPTION_STYLES_NONE);
}

int ViewportColourer::indicatorFor(int style)
{
    const auto *found = std::find(std::begin(kColouredStyles), std::end(kColouredStyles), style);
    return found == std::end(kColouredStyles) ? -1
                                              : kFirstIndicator + int(found - std::begin(kColouredStyles));
}

ViewportColourer::ViewportColourer(QsciScintilla *sci, QsciLexer *lexer)
    : QObject(sci), m_sci(sci), m_lexer(lexer), m_styler(lexer->keywords(1))
{
    connect(m_sci, &QsciScintillaBase::SCN_STYLENEEDED, this, &ViewportColourer::styleNeeded);
    connect(m_sci, &QsciScintillaBase::SCN_UPDATEUI, this, &ViewportColourer::updated);
}

void ViewportColourer::setActive(bool on)
{
    m_active = on;
    m_paintedFrom = -1;
    m_painted.clear();
    if (!on) {
        if (!hasStyleBytes(m_sci))
            clearIndicators();
        return;
    }
    setUpIndicators();
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETLEXER, QsciScintillaBase::SCLEX_CONTAINER);
    styleVisible();
}

void ViewportColourer::setUpIndicators()
{
    for (int i = 0; i < kIndicators; ++i) {
        const auto indicator = static_cast<unsigned long>(kFirstIndicator + i);
        m_sci->SendScintilla(QsciScintillaBase::SCI_INDICSETSTYLE, indicator,
                             QsciScintillaBase::INDIC_TEXTFORE);
        m_sci->SendScintilla(QsciScintillaBase::SCI_INDICSETFORE, indicator,
                             m_lexer->color(kColouredStyles[i]));
    }
}

void ViewportColourer::clearIndicators()
{
    const long length = m_sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    for (int i = 0; i < kIndicators; ++i) {
        m_sci->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT,
                             static_cast<unsigned long>(kFirstIndicator + i));
        m_sci->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0UL, length);
    }
}

void ViewportColourer::paintIndicators(long from, const char *styles, qsizetype size)
{
    // Every change, an indicator's too, brings another update: painting the
    // same again would never end.
    const long length = m_sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    if (from == m_paintedFrom && length == m_paintedLength && m_painted == QByteArrayView(styles, size))
        return;
    m_paintedFrom = from;
    m_paintedLength = length;
    m_painted = QByteArray(styles, size);
    // The text may have moved since the last screen: clearing it all costs
    // only the few runs there are.
    clearIndicators();
    qsizetype run = 0;
    while (run < size) {
        qsizetype end = run + 1;
        while (end < size && styles[end] == styles[run])
            ++end;
        const int indicator = indicatorFor(styles[run]);
        if (indicator >= 0) {
            m_sci->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT,
                                 static_cast<unsigned long>(indicator));
            m_sci->SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE,
                                 static_cast<unsigned long>(from + run), static_cast<long>(end - run));
        }
        run = end;
    }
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
    // Without style bytes this only moves where Scintilla counts the text styled.
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, static_cast<uintptr_t>(to - from),
                         styles.constData() + skip);
    if (!hasStyleBytes(m_sci))
        paintIndicators(from, styles.constData() + skip, to - from);
    return to;
}
