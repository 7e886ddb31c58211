#include "editor/textloader.h"

#include "common/utf8.h"
#include "editor/bulkchange.h"
#include "editor/characterindex.h"
#include "editor/largedocumentpolicy.h"
#include "editor/softbreakplanner.h"
#include "editor/softbreaktext.h"
#include "editor/viewportcolourer.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <cstring>

namespace {

// Room for typing and small pastes after a new text, so that the first
// keystroke does not copy the whole buffer into a larger one.
unsigned long withRoom(qint64 size)
{
    return static_cast<unsigned long>(size + size / 64 + 65536);
}

} // namespace

TextLoader::TextLoader(QsciScintilla *sci, CharacterIndex &index, LargeDocumentPolicy &policy,
                       SoftBreakText &text)
    : m_sci(sci), m_index(index), m_policy(policy), m_text(text)
{
}

TextLoader::~TextLoader() = default;

void TextLoader::begin(qint64 bytes, qint64 lines, bool wrapWanted)
{
    // A text given up half way (a file that turned out not to be UTF-8) is
    // simply replaced.
    m_bulk.reset();
    // A fresh text has no history: recording it would only double the memory.
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    m_index.reset();
    m_policy.forget();
    // A style byte per character doubles the memory of a large text, whose
    // colouring needs none (see ViewportColourer).
    const bool styleBytes = !LargeDocumentPolicy::isLarge(bytes, lines);
    if (styleBytes != hasStyleBytes())
        useNewDocument(styleBytes);
    m_beyondAscii = false;
    m_text.reset();
    m_rowBytes = 0;
    // Cut as it will be shown (see softBreakPoints).
    m_pieceBytes = styleBytes && wrapWanted ? kWrappedPieceBytes : kPieceBytes;
    m_bulk = std::make_unique<BulkChange>(m_sci, bytes, m_index);
    m_sci->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    m_sci->SendScintilla(QsciScintillaBase::SCI_ALLOCATE, withRoom(bytes));
}

void TextLoader::append(const char *data, qsizetype size)
{
    if (m_text.enabled() && std::memchr(data, '\r', std::size_t(size)))
        m_text.keepOwnCarriageReturns();
    appendRows(data, size);
    // The index is taken once the text is all in (see BulkChange).
    m_beyondAscii =
        m_beyondAscii || Utf8::asciiRunEnd(reinterpret_cast<const uchar *>(data), 0, size) != size;
}

void TextLoader::appendRows(const char *data, qsizetype size)
{
    std::vector<qsizetype> points;
    if (m_text.enabled())
        points = softBreakPoints(data, size, m_rowBytes, 0, m_pieceBytes);
    if (points.empty()) {
        m_sci->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(size), data);
    } else {
        const QByteArray rows = withSoftBreaks(data, size, points);
        const long base = m_sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        for (std::size_t i = 0; i < points.size(); ++i)
            m_text.appended(BufferByte(base + qint64(points[i]) + qint64(i)));
        m_sci->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(rows.size()),
                             rows.constData());
    }
    // The row the next piece goes on with.
    const auto *feed = static_cast<const char *>(memrchr(data, '\n', std::size_t(size)));
    qsizetype rowStart = feed ? feed - data + 1 : -1;
    if (!points.empty())
        rowStart = std::max(rowStart, points.back());
    m_rowBytes = rowStart < 0 ? m_rowBytes + size : size - rowStart;
}

void TextLoader::recut(qsizetype pieceBytes)
{
    const QByteArray text = m_text.text();
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    {
        BulkChange bulk(m_sci, text.size(), m_index);
        m_text.reset();
        m_rowBytes = 0;
        m_pieceBytes = pieceBytes;
        m_sci->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
        appendRows(text.constData(), text.size());
    }
    m_sci->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1UL);
}

void TextLoader::end()
{
    m_bulk.reset();
    if (m_beyondAscii)
        m_index.hold();
    m_policy.review();
    m_sci->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1UL);
}

bool TextLoader::hasStyleBytes() const
{
    return ViewportColourer::hasStyleBytes(m_sci);
}

void TextLoader::useNewDocument(bool styleBytes)
{
    const long options = styleBytes ? QsciScintillaBase::SC_DOCUMENTOPTION_DEFAULT
                                    : QsciScintillaBase::SC_DOCUMENTOPTION_STYLES_NONE;
    // Created with one reference, which the view takes over; the old
    // document goes with the view's reference to it.
    auto *doc =
        reinterpret_cast<void *>(m_sci->SendScintilla(QsciScintillaBase::SCI_CREATEDOCUMENT, 0UL, options));
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETDOCPOINTER, 0UL, doc);
    m_sci->SendScintilla(QsciScintillaBase::SCI_RELEASEDOCUMENT, 0UL, doc);
    // What Scintilla keeps per document rather than per view.
    m_sci->setUtf8(true);
    m_sci->setEolMode(QsciScintilla::EolUnix);
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    if (styleBytes)
        m_policy.useLexerStyles();
}
