/*
 * Appends program output to a read-only Scintilla control and trims it from the front. New text is
 * cut into rows on its way in, and the places of the inserted CRs go into m_soft, in buffer
 * positions; m_rowBytes carries the length of the unfinished last row from one append to the next.
 * Sizes and line counts are then the control's figures less the soft breaks, so each change to the
 * control must be matched in m_soft and m_rowBytes.
 */
#include "editor/outputlog.h"

#include "common/utf8.h"
#include "editor/editwidget.h"
#include "editor/softbreakplanner.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <cstring>

namespace {

// How many of the bytes at p continue a character begun before them: at
// most three, the most valid UTF-8 has, whatever bytes that are no UTF-8 hold.
qsizetype continuationBytes(const char *p, qsizetype available)
{
    qsizetype count = 0;
    while (count < 3 && count < available && Utf8::isContinuationByte(p[count]))
        ++count;
    return count;
}

// Scintilla takes no change while the control is read-only.
class Writable {
public:
    // The destructor makes the control read-only whatever it was before, so these objects must not
    // be nested.
    explicit Writable(QsciScintilla *sci) : m_sci(sci) { m_sci->setReadOnly(false); }
    ~Writable() { m_sci->setReadOnly(true); }
    Writable(const Writable &) = delete;
    Writable &operator=(const Writable &) = delete;

private:
    QsciScintilla *m_sci;
};

} // namespace

OutputLog::OutputLog(EditWidget *control) : m_sci(control)
{
    control->setOutgoing([](QByteArray text) {
        text.removeIf([](char c) { return c == '\r'; });
        return text;
    });
}

void OutputLog::append(QByteArray text, qsizetype slack)
{
    if (text.size() >= kKeptBytes) {
        // Nothing the control holds would stay.
        clear();
        qsizetype cut = text.size() - kKeptBytes;
        // The cut moves forward past the tail of a split character. At most kKeptBytes are left,
        // so the trim below finds nothing to do.
        cut += continuationBytes(text.constData() + cut, text.size() - cut);
        text = text.sliced(cut);
    }
    if (!text.isEmpty())
        appendRows(text);
    // With a slack of kTrimStep nothing goes until the text passes 20 MiB; then it falls to about
    // 16 MiB at once.
    const qsizetype kept = size();
    if (kept > kKeptBytes + slack)
        dropStart(kept - kKeptBytes);
}

void OutputLog::appendRows(const QByteArray &text)
{
    const std::vector<qsizetype> points =
        softBreakPoints(text.constData(), text.size(), m_rowBytes, 0, kPieceBytes);
    const QByteArray rows = points.empty() ? text : withSoftBreaks(text.constData(), text.size(), points);
    const long base = bufferLength();
    // Each break put in before a point moves it on by one byte: with base 100, points 10 and 20
    // are recorded as 110 and 121.
    for (std::size_t i = 0; i < points.size(); ++i)
        m_soft.append(base + long(points[i] + qsizetype(i)));
    {
        Writable writable(m_sci);
        m_sci->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(rows.size()),
                             rows.constData());
    }
    const auto *feed = static_cast<const char *>(memrchr(text.constData(), '\n', std::size_t(text.size())));
    qsizetype rowStart = feed ? feed - text.constData() + 1 : -1;
    if (!points.empty())
        rowStart = std::max(rowStart, points.back());
    // With neither a line feed nor a break in text, the old row just grows. Otherwise the count
    // restarts after the later of the two: "ab\ncd" leaves 2.
    m_rowBytes = rowStart < 0 ? m_rowBytes + text.size() : text.size() - rowStart;
}

void OutputLog::dropStart(qsizetype textBytes)
{
    const long length = bufferLength();
    // Where a soft break stands at the cut, the cut goes after it.
    long cut = long(m_soft.toBuffer(textBytes));
    char at[8] = {};
    // Five bytes are enough for three continuation bytes and a CR, and leave room in at for the
    // zero that Scintilla adds.
    const long near = std::min(length, cut + 5) - cut;
    m_sci->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, cut, cut + near, at);
    qsizetype skip = continuationBytes(at, near);
    // Nor does the text start with a soft break after a character's end.
    if (skip < near && at[skip] == '\r')
        ++skip;
    cut += long(skip);
    {
        Writable writable(m_sci);
        m_sci->SendScintilla(QsciScintillaBase::SCI_DELETERANGE, 0UL, cut);
    }
    m_soft.deleting(0, cut);
    // When the cut falls inside the last row, only what remains of the buffer counts as that row.
    m_rowBytes = std::min<qsizetype>(m_rowBytes, length - cut);
}

void OutputLog::clear()
{
    m_soft.reset();
    m_rowBytes = 0;
    Writable writable(m_sci);
    m_sci->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
}

qsizetype OutputLog::size() const
{
    return bufferLength() - m_soft.count();
}

QByteArray OutputLog::bytes() const
{
    if (bufferLength() == 0)
        return QByteArray();
    const auto *all =
        static_cast<const char *>(m_sci->SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return m_soft.strip(all, 0, bufferLength());
}

int OutputLog::lineCount() const
{
    // Scintilla ends a line at each soft break too, so those are taken off.
    return m_sci->lines() - int(m_soft.count());
}

long OutputLog::bufferLength() const
{
    return m_sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
}
