#include "editor/viewportcolourer.h"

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
    HtmlStyler::SgmlError,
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

void ViewportColourer::takeOver()
{
    setUpIndicators();
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETLEXER, QsciScintillaBase::SCLEX_CONTAINER);
    styleVisible();
}

void ViewportColourer::setUpIndicators()
{
    for (int i = 0; i < kIndicators; ++i) {
        const auto indicator = static_cast<unsigned long>(kFirstIndicator) + static_cast<unsigned long>(i);
        m_sci->SendScintilla(QsciScintillaBase::SCI_INDICSETSTYLE, indicator,
                             QsciScintillaBase::INDIC_TEXTFORE);
        m_sci->SendScintilla(QsciScintillaBase::SCI_INDICSETFORE, indicator,
                             m_lexer->color(kColouredStyles[i]));
    }
}

void ViewportColourer::paintIndicators(long from, const char *styles, qsizetype size)
{
    // Each indicator is changed only where it differs from what the styles
    // want: a change is another update, and during a paint one outside the
    // part being painted makes Scintilla paint it all again.
    const long length = m_sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const long to = from + size;
    for (int k = 0; k < kIndicators; ++k) {
        const auto indicator = static_cast<unsigned long>(kFirstIndicator) + static_cast<unsigned long>(k);
        const char style = kColouredStyles[k];
        m_sci->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, indicator);
        // Without runs Scintilla answers 0 for the end of the run at 0.
        const bool inUse = m_sci->SendScintilla(QsciScintillaBase::SCI_INDICATOREND, indicator, 0L) != 0;
        if (inUse) {
            // What scrolled away is cleared, so that the runs stay few.
            m_sci->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0UL, from);
            m_sci->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(to),
                                 length - to);
        }
        long position = from;
        while (position < to) {
            bool shown = false;
            long runEnd = to;
            if (inUse) {
                shown =
                    m_sci->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, indicator, position) != 0;
                runEnd = m_sci->SendScintilla(QsciScintillaBase::SCI_INDICATOREND, indicator, position);
                if (runEnd <= position || runEnd > to)
                    runEnd = to;
            }
            for (long i = position - from; i < runEnd - from;) {
                const bool wanted = styles[i] == style;
                long j = i + 1;
                while (j < runEnd - from && (styles[j] == style) == wanted)
                    ++j;
                if (wanted != shown)
                    m_sci->SendScintilla(wanted ? QsciScintillaBase::SCI_INDICATORFILLRANGE
                                                : QsciScintillaBase::SCI_INDICATORCLEARRANGE,
                                         static_cast<unsigned long>(from + i), j - i);
                i = j;
            }
            position = runEnd;
        }
    }
}

void ViewportColourer::styleNeeded(int position)
{
    const long styledTo = styleVisible();
    // Scintilla asks again on every paint until it holds styles up to here;
    // what lies beyond the screen is coloured when it comes into view.
    if (position > styledTo)
        m_sci->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, static_cast<unsigned long>(position), 0L);
}

void ViewportColourer::updated(int what)
{
    if (what & (QsciScintillaBase::SC_UPDATE_V_SCROLL | QsciScintillaBase::SC_UPDATE_CONTENT))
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
