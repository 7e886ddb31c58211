#include "editor/largedocumentpolicy.h"

#include "editor/viewportcolourer.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <utility>

namespace {

constexpr int kWrapWatchMs = 200;
const QString kWrapping = QStringLiteral(" Large file: wrapping in the background...");

// QScintilla tells its accessibility layer of each insertion and deletion at
// the character offset of its position, counted from the start of the text:
// about 10 ms a megabyte for every keystroke. A large document hears only of
// changes about to be made, which QScintilla passes on without counting.
constexpr unsigned long kLargeEvents =
    QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE;
constexpr unsigned long kAllEvents = QsciScintillaBase::SC_MODEVENTMASKALL;

LargeDocumentPolicy::Limits &currentLimits()
{
    static LargeDocumentPolicy::Limits limits;
    return limits;
}

} // namespace

LargeDocumentPolicy::Limits LargeDocumentPolicy::limits()
{
    return currentLimits();
}

void LargeDocumentPolicy::setLimits(const Limits &limits)
{
    currentLimits() = limits;
}

bool LargeDocumentPolicy::isLarge(qint64 bytes, qint64 lines)
{
    return bytes > currentLimits().bytes || lines > currentLimits().lines;
}

LargeDocumentPolicy::LargeDocumentPolicy(QsciScintilla *sci, QsciLexerHTML *lexer)
    : QObject(sci), m_sci(sci), m_lexer(lexer), m_colourer(new ViewportColourer(sci, lexer))
{
    m_wrapWatch.setInterval(kWrapWatchMs);
    connect(&m_wrapWatch, &QTimer::timeout, this, &LargeDocumentPolicy::watchWrap);
    useLexerStyles();
}

void LargeDocumentPolicy::useLexerStyles()
{
    // The HTML lexer lends its colours and fonts only: Scintilla's own lexer
    // stops the program on some stray text ("&<!" and the like), so the
    // colourer styles every document, small or large.
    m_sci->setLexer(m_lexer);
    m_colourer->takeOver();
}

void LargeDocumentPolicy::forget()
{
    m_wrapWatch.stop();
    m_fresh = true;
}

void LargeDocumentPolicy::changed()
{
    // Right away, inside Scintilla's change: the caret move that ends a paste
    // would otherwise wrap the whole document first. A new text being put in
    // is reviewed once it is all there.
    if (!m_fresh && m_large != isLarge(m_sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH),
                                       m_sci->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT)))
        review();
}

void LargeDocumentPolicy::changing()
{
    if (!m_large || m_reviewDue)
        return;
    m_reviewDue = true;
    QTimer::singleShot(0, this, [this] {
        m_reviewDue = false;
        review();
    });
}

void LargeDocumentPolicy::review()
{
    const bool large = isLarge(m_sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH),
                               m_sci->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
    const bool fresh = std::exchange(m_fresh, false);
    if (large == m_large && !fresh)
        return;
    const bool was = m_large;
    m_large = large;
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, large ? kLargeEvents : kAllEvents);
    if (large) {
        // A new large text goes without wrap even if the user wrapped the last one.
        m_sci->setWrapMode(QsciScintilla::WrapNone);
        emit notice(QStringLiteral(" Large file: word wrap and colouring limited."));
        return;
    }
    m_wrapWatch.stop();
    if (!was)
        return;
    m_sci->setWrapMode(m_wanted ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    emit notice(QString());
}

void LargeDocumentPolicy::setWordWrap(bool on)
{
    m_wanted = on;
    m_sci->setWrapMode(on ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    if (!on || !m_large) {
        m_wrapWatch.stop();
        return;
    }
    emit notice(kWrapping);
    m_wrapNoticeTold.start();
    m_wrapWatch.start();
}

bool LargeDocumentPolicy::wordWrap() const
{
    return m_sci->wrapMode() != QsciScintilla::WrapNone;
}

bool LargeDocumentPolicy::wrapPending() const
{
    // Scintilla's idle work (the background wrap) runs from a timer of its Qt
    // object, whose address is Scintilla's direct pointer.
    const auto *core =
        reinterpret_cast<QObject *>(m_sci->SendScintilla(QsciScintillaBase::SCI_GETDIRECTPOINTER));
    const QList<QTimer *> timers = core->findChildren<QTimer *>(Qt::FindDirectChildrenOnly);
    for (const QTimer *timer : timers)
        if (timer->isActive())
            return true;
    return false;
}

void LargeDocumentPolicy::watchWrap()
{
    if (wrapPending()) {
        if (m_wrapNoticeTold.elapsed() >= kWrapNoticeMs) {
            emit notice(kWrapping);
            m_wrapNoticeTold.start();
        }
        return;
    }
    m_wrapWatch.stop();
    emit notice(QStringLiteral(" Large file: word wrap done."));
}
