#include "markup/editcontrol.h"

#include "common/utf8.h"
#include "core/lineends.h"
#include "markup/bulkchange.h"
#include "markup/characterindex.h"
#include "markup/editwidget.h"
#include "markup/largedocumentpolicy.h"
#include "markup/softbreakplanner.h"
#include "markup/viewportcolourer.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexerhtml.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMetaMethod>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Room for typing and small pastes after a new text, so that the first
// keystroke does not copy the whole buffer into a larger one.
unsigned long withRoom(qsizetype size)
{
    return static_cast<unsigned long>(size + size / 64 + 65536);
}

// Whatever a large document still hears of (see LargeDocumentPolicy) and the changes themselves.
constexpr int kTextTouched = QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT |
                             QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE;

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// A dropped file is only read. Answering with a move would let the program it
// came from delete it, so the answer is a copy or a link; a drag that offers
// neither is refused.
bool acceptWithoutMove(QDropEvent *event)
{
    Qt::DropAction action = event->proposedAction();
    if (action != Qt::CopyAction && action != Qt::LinkAction)
        action = (event->possibleActions() & Qt::CopyAction) ? Qt::CopyAction : Qt::LinkAction;
    if (!(event->possibleActions() & action)) {
        event->ignore();
        return false;
    }
    event->setDropAction(action);
    event->accept();
    return true;
}

} // namespace

EditControl::EditControl(QWidget *parent)
    : QWidget(parent), m_sci(new EditWidget(this)), m_lexer(new QsciLexerHTML(this)),
      m_index(std::make_unique<CharacterIndex>(m_sci))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_sci);
    setFocusProxy(m_sci);

    m_sci->setUtf8(true);
    m_sci->setEolMode(QsciScintilla::EolUnix);
    m_sci->setLexer(m_lexer);
    m_sci->setMarginWidth(1, 0);
    m_sci->setWrapMode(QsciScintilla::WrapWord);
    // Shown annotations make Scintilla lay out every changed line at once
    // while word wrap is on; the editor has none to show.
    m_sci->setAnnotationDisplay(QsciScintilla::AnnotationHidden);
    m_sci->setCaretLineVisible(true);
    m_sci->setCaretLineBackgroundColor(QColor(0xf4, 0xf7, 0xfb));
    m_policy = new LargeDocumentPolicy(m_sci, m_lexer);
    connect(m_policy, &LargeDocumentPolicy::notice, this, &EditControl::notice);
    // Text typed or pasted reaches the buffer without passing these methods.
    connect(m_sci, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *text, int length, int, int, int, int, int, int) {
                // Undo and redo too: the soft breaks they put back are CRs
                // like any other. A text being loaded notes its own.
                if (!m_loading && (type & QsciScintillaBase::SC_MOD_BEFOREINSERT)) {
                    settleSoftBreaks();
                    m_soft.inserting(position, nullptr, length);
                    m_unscanned = {position, length};
                } else if (!m_loading && (type & QsciScintillaBase::SC_MOD_BEFOREDELETE)) {
                    settleSoftBreaks();
                    m_soft.deleting(position, length);
                }
                if ((type & QsciScintillaBase::SC_MOD_INSERTTEXT) && text)
                    m_index->noteInserted(text, length);
                if (type & kTextTouched)
                    m_textTouched = true;
                if (type & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT))
                    m_policy->changed();
                else if (type &
                         (QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE))
                    m_policy->changing();
            });
    // Scintilla reports its changes before it paints them; colouring counts as a change there,
    // so only one that touched the text (noted as it came) is told as such.
    connect(m_sci, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if ((updated & QsciScintillaBase::SC_UPDATE_CONTENT) && std::exchange(m_textTouched, false))
            emit textChanged();
        if (updated & QsciScintillaBase::SC_UPDATE_SELECTION)
            emit caretMoved();
    });
    // A large document is not told of insertions (see LargeDocumentPolicy):
    // typed characters and pasted or dropped text are noted as they come.
    connect(m_sci, &QsciScintillaBase::SCN_CHARADDED, this, [this](int c) {
        if (c < 0 || c >= 0x80)
            m_index->hold();
    });
    m_sci->setIncoming(
        [this](const QByteArray &text) { m_index->noteInserted(text.constData(), text.size()); });
    // What leaves for the clipboard or a drag is text: soft breaks stay behind.
    m_sci->setOutgoing([this](QByteArray text) {
        if (!softBreaks().isEmpty())
            text.replace('\r', QByteArray());
        return text;
    });
    m_sci->viewport()->installEventFilter(this);
    m_sci->installEventFilter(this);
    restrictKeyBindings();
}

EditControl::~EditControl() = default;

QWidget *EditControl::editorWidget() const
{
    return m_sci;
}

// Only plain editing keeps QScintilla's bindings: the hotkey table decides what
// every other key does.
void EditControl::restrictKeyBindings()
{
    static const QList<QsciCommand::Command> kept = {
        QsciCommand::LineDown,
        QsciCommand::LineDownExtend,
        QsciCommand::LineUp,
        QsciCommand::LineUpExtend,
        QsciCommand::LineScrollDown,
        QsciCommand::LineScrollUp,
        QsciCommand::CharLeft,
        QsciCommand::CharLeftExtend,
        QsciCommand::CharRight,
        QsciCommand::CharRightExtend,
        QsciCommand::WordLeft,
        QsciCommand::WordLeftExtend,
        QsciCommand::WordRight,
        QsciCommand::WordRightExtend,
        QsciCommand::Home,
        QsciCommand::HomeExtend,
        QsciCommand::VCHome,
        QsciCommand::VCHomeExtend,
        QsciCommand::HomeDisplay,
        QsciCommand::HomeDisplayExtend,
        QsciCommand::LineEnd,
        QsciCommand::LineEndExtend,
        QsciCommand::LineEndDisplay,
        QsciCommand::LineEndDisplayExtend,
        QsciCommand::DocumentStart,
        QsciCommand::DocumentStartExtend,
        QsciCommand::DocumentEnd,
        QsciCommand::DocumentEndExtend,
        QsciCommand::PageUp,
        QsciCommand::PageUpExtend,
        QsciCommand::PageDown,
        QsciCommand::PageDownExtend,
        QsciCommand::Delete,
        QsciCommand::DeleteBack,
        QsciCommand::DeleteWordLeft,
        QsciCommand::DeleteWordRight,
        QsciCommand::Newline,
        QsciCommand::Tab,
        QsciCommand::Backtab,
        QsciCommand::Cancel,
        QsciCommand::Undo,
        QsciCommand::Redo,
        QsciCommand::SelectionCut,
        QsciCommand::SelectionCopy,
        QsciCommand::Paste,
        QsciCommand::SelectAll,
        QsciCommand::EditToggleOvertype,
    };
    for (QsciCommand *command : m_sci->standardCommands()->commands()) {
        if (kept.contains(command->command()))
            continue;
        command->setKey(0);
        command->setAlternateKey(0);
    }
}

bool EditControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_sci && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste)) {
            paste();
            return true;
        }
        return keyAtSoftBreak(key);
    }
    if (watched != m_sci->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if ((mouse->buttons() & Qt::LeftButton) && (mouse->buttons() & Qt::RightButton)) {
            // End a selection being dragged out first, as releasing the left
            // button would; else the text keeps following the mouse afterwards.
            QMouseEvent release(QEvent::MouseButtonRelease, mouse->position(), mouse->globalPosition(),
                                Qt::LeftButton, Qt::NoButton, mouse->modifiers());
            QCoreApplication::sendEvent(watched, &release);
            emit chord();
            return true;
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!isFileDrag(drag->mimeData()))
            break;
        if (droppableFile(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            acceptWithoutMove(drag);
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!isFileDrag(drop->mimeData()))
            break;
        const QString path = droppableFile(drop->mimeData());
        if (path.isEmpty()) {
            drop->ignore();
            return true;
        }
        if (!acceptWithoutMove(drop))
            return true;
        const Qt::KeyboardModifiers keys = drop->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
        const DropKind kind = keys == (Qt::ControlModifier | Qt::ShiftModifier) ? LinkDrop
                              : keys & Qt::ControlModifier                      ? CopyDrop
                                                                                : PlainDrop;
        const QPoint at = drop->position().toPoint();
        const int position =
            textPos(m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINT,
                                         static_cast<unsigned long>(at.x()), static_cast<long>(at.y())));
        emit fileDropped(path, kind, position);
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool EditControl::isFileDrag(const QMimeData *data) const
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&EditControl::fileDropped)) || !data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    return !urls.isEmpty() &&
           std::all_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); });
}

QString EditControl::droppableFile(const QMimeData *data) const
{
    if (!isFileDrag(data))
        return QString();
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1)
        return QString();
    const QString path = urls.first().toLocalFile();
    return !m_acceptsDroppedFile || m_acceptsDroppedFile(path) ? path : QString();
}

void EditControl::setFileDropFilter(std::function<bool(const QString &path)> accepts)
{
    m_acceptsDroppedFile = std::move(accepts);
}

long EditControl::byteLength() const
{
    return m_sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
}

// QScintilla tells of an insertion before it is made, without its text:
// the CRs it brought (soft breaks an undo puts back) are noted once it is in.
void EditControl::settleSoftBreaks() const
{
    if (m_unscanned.length <= 0)
        return;
    const Unscanned range = std::exchange(m_unscanned, Unscanned());
    const auto *text = reinterpret_cast<const char *>(
        m_sci->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER,
                             static_cast<unsigned long>(range.position), static_cast<long>(range.length)));
    if (text)
        m_soft.found(range.position, text, range.length);
}

const SoftBreaks &EditControl::softBreaks() const
{
    settleSoftBreaks();
    return m_soft;
}

long EditControl::bufferPos(int position) const
{
    if (softBreaks().isEmpty())
        return m_index->bytePos(position);
    // Soft break i stands at text position charPos(at(i)) - i.
    const qsizetype before = softBreaks().countWhere(
        position, [this](qsizetype i) { return m_index->charPos(long(softBreaks().at(i))) - qint64(i); });
    return m_index->bytePos(position + int(before));
}

int EditControl::textPos(long bufferByte) const
{
    bufferByte = std::clamp(bufferByte, 0L, byteLength());
    return m_index->charPos(bufferByte) - int(softBreaks().countBefore(bufferByte));
}

long EditControl::bytePos(int charPos) const
{
    return long(softBreaks().toText(bufferPos(charPos)));
}

int EditControl::charPos(long bytePos) const
{
    return textPos(long(softBreaks().toBuffer(bytePos)));
}

long EditControl::bufferLineFromPos(long bufferByte) const
{
    return m_sci->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                static_cast<unsigned long>(bufferByte));
}

int EditControl::selection(SelectionPart part) const
{
    const long anchor = m_sci->SendScintilla(QsciScintillaBase::SCI_GETANCHOR);
    const long cursor = m_sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    switch (part) {
    case MinSel:
        return textPos(std::min(anchor, cursor));
    case MaxSel:
        return textPos(std::max(anchor, cursor));
    case AnchorSel:
        return textPos(anchor);
    case CursorSel:
        break;
    }
    return textPos(cursor);
}

void EditControl::setSelection(int anchor, int cursor)
{
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(bufferPos(anchor)),
                         bufferPos(cursor));
}

int EditControl::textLength() const
{
    return textPos(byteLength());
}

int EditControl::lineCount() const
{
    return static_cast<int>(m_sci->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT) - softBreaks().count());
}

int EditControl::lineFromChar(int position) const
{
    const long at = bufferPos(position);
    return static_cast<int>(bufferLineFromPos(at) - softBreaks().countBefore(at));
}

int EditControl::charFromLine(int line) const
{
    if (line < 0 || line >= lineCount())
        return -1;
    if (softBreaks().isEmpty())
        return m_index->lineStart(line);
    // Soft break i ends a row of line bufferLineFromPos(at(i)) - i.
    const qsizetype before = softBreaks().countWhere(
        line - 1, [this](qsizetype i) { return bufferLineFromPos(long(softBreaks().at(i))) - i; });
    return textPos(m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                        static_cast<unsigned long>(line + before)));
}

int EditControl::lineLength(int line) const
{
    if (line < 0 || line >= lineCount())
        return 0;
    if (!softBreaks().isEmpty()) {
        const int end = line + 1 < lineCount() ? charFromLine(line + 1) - 1 : textLength();
        return end - charFromLine(line);
    }
    const long start =
        m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long end =
        m_sci->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    return static_cast<int>(
        m_sci->SendScintilla(QsciScintillaBase::SCI_COUNTCHARACTERS, static_cast<unsigned long>(start), end));
}

QByteArray EditControl::text() const
{
    return bufferText(0, byteLength());
}

QByteArray EditControl::textView() const
{
    if (!softBreaks().isEmpty())
        return text();
    const auto *data =
        static_cast<const char *>(m_sci->SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return data ? QByteArray::fromRawData(data, byteLength()) : QByteArray();
}

QString EditControl::textString() const
{
    return QString::fromUtf8(text());
}

void EditControl::setText(const QByteArray &text)
{
    qint64 lines = 1;
    // Counted only where it can decide: a text over the byte limit is large anyway.
    if (!LargeDocumentPolicy::isLarge(text.size(), 0))
        lines += text.count('\n');
    beginText(text.size(), lines);
    appendText(text.constData(), text.size());
    endText();
}

void EditControl::beginText(qint64 bytes, qint64 lines)
{
    // A text given up half way (a file that turned out not to be UTF-8) is
    // simply replaced.
    m_loading.reset();
    // A fresh text has no history: recording it would only double the memory.
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    m_index->reset();
    m_policy->forget();
    // A style byte per character doubles the memory of a large text, whose
    // colouring needs none (see ViewportColourer).
    const bool styleBytes = !LargeDocumentPolicy::isLarge(bytes, lines);
    if (styleBytes != hasStyleBytes())
        useNewDocument(styleBytes);
    m_loadedBeyondAscii = false;
    m_soft.reset();
    m_unscanned = Unscanned();
    m_loadRun = 0;
    // Cut as it will be shown (see softBreakPoints).
    m_loadPieceBytes = styleBytes && m_policy->wordWrapWanted() ? kLongLineBytes : kPieceBytes;
    m_loading = std::make_unique<BulkChange>(m_sci, bytes, *m_index);
    m_textTouched = true;
    m_sci->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    m_sci->SendScintilla(QsciScintillaBase::SCI_ALLOCATE, withRoom(bytes));
}

void EditControl::appendText(const char *data, qsizetype size)
{
    if (m_soft.enabled() && std::memchr(data, '\r', std::size_t(size)))
        keepOwnCrs();
    std::vector<qsizetype> points;
    if (m_soft.enabled())
        points = softBreakPoints(data, size, m_loadRun, 0, m_loadPieceBytes);
    if (points.empty()) {
        m_sci->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(size), data);
    } else {
        const QByteArray broken = withSoftBreaks(data, size, points);
        const long base = byteLength();
        for (std::size_t i = 0; i < points.size(); ++i)
            m_soft.append(base + long(points[i] + qsizetype(i)));
        m_sci->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(broken.size()),
                             broken.constData());
    }
    // The row the next piece goes on with.
    const auto *feed = static_cast<const char *>(memrchr(data, '\n', std::size_t(size)));
    qsizetype rowStart = feed ? feed - data + 1 : -1;
    if (!points.empty())
        rowStart = std::max(rowStart, points.back());
    m_loadRun = rowStart < 0 ? m_loadRun + size : size - rowStart;
    // The index is taken once the text is all in (see BulkChange).
    m_loadedBeyondAscii =
        m_loadedBeyondAscii || Utf8::asciiRunEnd(reinterpret_cast<const uchar *>(data), 0, size) != size;
}

// A CR of the text's own came in while loading: the soft breaks put in so far
// go again, so that every CR left is the text's.
void EditControl::keepOwnCrs()
{
    for (qsizetype i = m_soft.count(); i-- > 0;)
        m_sci->SendScintilla(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(m_soft.at(i)),
                             1L);
    m_soft.disable();
}

void EditControl::endText()
{
    m_loading.reset();
    if (m_loadedBeyondAscii)
        m_index->hold();
    m_policy->review();
    m_sci->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    m_sci->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1UL);
}

bool EditControl::hasStyleBytes() const
{
    return ViewportColourer::hasStyleBytes(m_sci);
}

void EditControl::useNewDocument(bool styleBytes)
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
        m_sci->setLexer(m_lexer);
}

QByteArray EditControl::textRange(int start, int count) const
{
    return bufferText(bufferPos(start), bufferPos(start + std::max(count, 0)));
}

QByteArray EditControl::textBytes(long from, long count) const
{
    const SoftBreaks &soft = softBreaks();
    return bufferText(long(soft.toBuffer(from)), long(soft.toBuffer(from + std::max(count, 0L))));
}

QByteArray EditControl::bufferText(long start, long end) const
{
    if (end <= start)
        return QByteArray();
    const auto *data = reinterpret_cast<const char *>(
        m_sci->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start),
                             static_cast<long>(end - start)));
    if (!data)
        return QByteArray();
    const SoftBreaks &soft = softBreaks();
    return soft.isEmpty() ? QByteArray(data, end - start) : soft.strip(data, start, end - start);
}

bool EditControl::hasSoftBreaks() const
{
    return !softBreaks().isEmpty();
}

QString EditControl::selectedText() const
{
    const int from = selection(MinSel);
    return QString::fromUtf8(textRange(from, selection(MaxSel) - from));
}

int EditControl::formatTextLength(int start, int count) const
{
    const QByteArray range = textRange(start, count);
    return static_cast<int>(range.size() + range.count('\n'));
}

long EditControl::replaceBuffer(long from, long to, QByteArray text)
{
    settleSoftBreaks();
    if (m_soft.enabled() && text.contains('\r')) {
        // Once soft breaks were made, the undo history may put them back:
        // a CR of the text's own could no longer be told from them.
        if (m_soft.madeAny())
            text.replace('\r', '\n');
        else
            m_soft.disable();
    }
    from = clearOfSoftBreaks(from, text.isEmpty() ? bufferChar(to) == '\n' : text.front() == '\n');
    if (m_soft.enabled()) {
        const long rowStart = m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                                   static_cast<unsigned long>(bufferLineFromPos(from)));
        const long rowEnd = m_sci->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION,
                                                 static_cast<unsigned long>(bufferLineFromPos(to)));
        const std::vector<qsizetype> points =
            softBreakPoints(text.constData(), text.size(), from - rowStart, rowEnd - to,
                            m_policy->wordWrap() ? kLongLineBytes : kPieceBytes);
        if (!points.empty())
            text = withSoftBreaks(text.constData(), text.size(), points);
    }
    {
        BulkChange bulk(m_sci, std::max<qsizetype>(text.size(), to - from), *m_index);
        m_textTouched = true;
        // A bulk change is not told of: what Scintilla would have said.
        if (bulk.isActive()) {
            m_soft.deleting(from, to - from);
            m_soft.inserting(from, text.constData(), text.size());
        }
        m_sci->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
        m_sci->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<uintptr_t>(text.size()),
                             text.constData());
    }
    m_index->noteInserted(text.constData(), text.size());
    m_policy->review();
    return from + long(text.size());
}

void EditControl::insertUtf8(const QByteArray &utf8)
{
    const long anchor = m_sci->SendScintilla(QsciScintillaBase::SCI_GETANCHOR);
    const long cursor = m_sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    // Reviewed before the caret moves: a move wraps every line up to it.
    const long end = replaceBuffer(std::min(anchor, cursor), std::max(anchor, cursor), withLfLineEnds(utf8));
    m_sci->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(end));
}

void EditControl::insert(const QString &text)
{
    insertUtf8(text.toUtf8());
}

void EditControl::deleteRange(int start, int count)
{
    const long to = bufferPos(start + std::max(count, 0));
    const long from = clearOfSoftBreaks(bufferPos(start), bufferChar(to) == '\n');
    m_sci->SendScintilla(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(from), to - from);
    m_policy->review();
}

void EditControl::replaceRange(int start, int count, const QByteArray &utf8)
{
    replaceBuffer(bufferPos(start), bufferPos(start + std::max(count, 0)), withLfLineEnds(utf8));
}

QByteArray EditControl::exportText(int *position, int maxBytes) const
{
    const long size = byteLength();
    // No copy: called once per chunk.
    const auto *all =
        static_cast<const char *>(m_sci->SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    const bool softCr = !softBreaks().isEmpty();
    long i = bufferPos(*position);
    QByteArray out;
    out.reserve(std::min<qsizetype>(maxBytes, (size - i) * 2));
    while (i < size) {
        const char c = all[i];
        if (c == '\r' && softCr) {
            ++i;
            continue;
        }
        const qsizetype need = c == '\n' ? 2 : 1;
        if (out.size() + need > maxBytes)
            break;
        if (c == '\n')
            out.append('\r');
        out.append(c);
        ++i;
    }
    // Never end a chunk inside a multi-byte character: positions count
    // characters. A soft break never stands inside one.
    while (i < size && isContinuationByte(all[i]) && !out.isEmpty()) {
        out.chop(1);
        --i;
    }
    *position = textPos(i);
    return out;
}

void EditControl::importText(int *position, const QByteArray &text)
{
    const long at = bufferPos(*position);
    replaceBuffer(at, at, text);
    *position += int(Utf8::characterCount(text.constData(), text.size()));
}

bool EditControl::isChanged() const
{
    return m_forcedChanged || m_sci->SendScintilla(QsciScintillaBase::SCI_GETMODIFY) != 0;
}

void EditControl::setChanged(bool changed)
{
    m_forcedChanged = changed;
    if (!changed)
        m_sci->SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
}

bool EditControl::undo()
{
    if (!m_sci->SendScintilla(QsciScintillaBase::SCI_CANUNDO))
        return false;
    m_sci->SendScintilla(QsciScintillaBase::SCI_UNDO);
    return true;
}

void EditControl::resetUndo()
{
    m_sci->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
}

void EditControl::beginUndoGroup()
{
    m_sci->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
}

void EditControl::endUndoGroup()
{
    m_sci->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
}

void EditControl::cut()
{
    selectAlongSoftBreaks(false);
    m_sci->cut();
}

void EditControl::copy()
{
    m_sci->copy();
}

void EditControl::paste()
{
    bool rectangular = false;
    QByteArray text = m_sci->clipboardText(&rectangular);
    // Text that makes an overlong line goes in with its soft breaks, as one
    // change; anything else as Scintilla pastes it.
    if (rectangular || !softBreaks().enabled() || text.size() <= kLongLineBytes) {
        m_sci->paste();
        return;
    }
    // Every kind of line end becomes a line break, as in Scintilla's paste.
    text = withLfLineEnds(text);
    text.replace('\r', '\n');
    insertUtf8(text);
}

char EditControl::bufferChar(long at) const
{
    return at < 0
               ? '\0'
               : char(m_sci->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, static_cast<unsigned long>(at)));
}

// A soft break just before a line break would make the two one line end for
// Scintilla, and the line numbers would go wrong: a change that would put
// them side by side starts before the soft breaks and takes them along.
long EditControl::clearOfSoftBreaks(long from, bool lineBreakAfter) const
{
    if (lineBreakAfter && !softBreaks().isEmpty()) {
        while (from > 0 && bufferChar(from - 1) == '\r')
            --from;
    }
    return from;
}

// Before Scintilla replaces the selection with a line break, or erases it:
// the selection takes in the soft breaks that would end up just before a line
// break, and a new line break also the ones just after it. Whether there is
// a selection.
bool EditControl::selectAlongSoftBreaks(bool newLineBreak)
{
    const long anchor = m_sci->SendScintilla(QsciScintillaBase::SCI_GETANCHOR);
    const long caret = m_sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long start = std::min(anchor, caret);
    const long end = std::max(anchor, caret);
    long to = end;
    while (newLineBreak && to < byteLength() && bufferChar(to) == '\r')
        ++to;
    const long from = clearOfSoftBreaks(start, newLineBreak || (end > start && bufferChar(end) == '\n'));
    if (from != start || to != end)
        m_sci->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(from), to);
    return end > start;
}

// Keys that Scintilla handles by itself, at or around a soft break.
bool EditControl::keyAtSoftBreak(const QKeyEvent *key)
{
    if (softBreaks().isEmpty())
        return false;
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && plain) {
        selectAlongSoftBreaks(true);
        return false;
    }
    const bool erases = (key->key() == Qt::Key_Backspace && plain) ||
                        (key->key() == Qt::Key_Delete && modifiers == Qt::NoModifier) ||
                        key->matches(QKeySequence::Cut);
    if (!erases && m_sci->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEMPTY) == 0)
        return false;
    if (erases && selectAlongSoftBreaks(false))
        return false;
    return deleteAcrossSoftBreak(key);
}

// Backspace just after a soft break, or Delete just before one, takes the
// character beyond it: the soft break alone is no part of the text. With Ctrl
// the word beyond it goes, as Scintilla deletes it from the other side.
bool EditControl::deleteAcrossSoftBreak(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool word = modifiers == Qt::ControlModifier;
    const bool back = key->key() == Qt::Key_Backspace &&
                      (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier || word);
    const bool forward = key->key() == Qt::Key_Delete && (modifiers == Qt::NoModifier || word);
    if (!back && !forward)
        return false;
    const long caret = m_sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long length = byteLength();
    // The other side of the soft breaks at the caret.
    long beyond = caret;
    if (back) {
        while (beyond > 0 && bufferChar(beyond - 1) == '\r')
            --beyond;
    } else {
        while (beyond < length && bufferChar(beyond) == '\r')
            ++beyond;
    }
    if (word) {
        if (beyond != caret)
            m_sci->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION,
                                 static_cast<unsigned long>(beyond));
        return false;
    }
    // The character that goes, [from, to), from the far side of any soft breaks.
    long from = beyond;
    long to = beyond;
    if (back) {
        if (beyond == 0)
            return beyond != caret;
        from =
            m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONBEFORE, static_cast<unsigned long>(beyond));
    } else {
        if (beyond == length)
            return beyond != caret;
        to = m_sci->SendScintilla(QsciScintillaBase::SCI_POSITIONAFTER, static_cast<unsigned long>(beyond));
    }
    // Soft breaks it would leave just before a line break go with it.
    const long clear = clearOfSoftBreaks(from, bufferChar(to) == '\n');
    if (beyond == caret && clear == from)
        return false; // nothing soft about it: Scintilla's own
    m_sci->SendScintilla(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(clear), to - clear);
    return true;
}

void EditControl::clear()
{
    m_sci->SendScintilla(QsciScintillaBase::SCI_CLEAR);
}

bool EditControl::wordWrap() const
{
    return m_policy->wordWrap();
}

bool EditControl::wordWrapWanted() const
{
    return m_policy->wordWrapWanted();
}

void EditControl::setWordWrap(bool on)
{
    m_policy->setWordWrap(on);
}

bool EditControl::isLarge() const
{
    return m_policy->isLarge();
}

void EditControl::setEditorFont(const QFont &font)
{
    m_font = font;
    m_lexer->setDefaultFont(font);
    m_lexer->setFont(font, -1);
    m_sci->setFont(font);
}

QFont EditControl::editorFont() const
{
    return m_font;
}

void EditControl::disableRefresh()
{
    if (m_refreshOff++ == 0)
        m_sci->viewport()->setUpdatesEnabled(false);
}

void EditControl::enableRefresh()
{
    if (m_refreshOff > 0 && --m_refreshOff == 0)
        m_sci->viewport()->setUpdatesEnabled(true);
}
