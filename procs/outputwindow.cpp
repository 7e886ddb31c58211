#include "procs/outputwindow.h"

#include "core/screenplacement.h"
#include "core/windowpos.h"

#include <Qsci/qsciscintilla.h>

#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kFlushInterval = 100;
const QSize kInitialSize(640, 320);

QRect primaryArea()
{
    return screenAreas().value(0, QRect(0, 0, 1024, 768));
}

} // namespace

OutputWindow::OutputWindow(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_text(new EditWidget(this)), m_stop(new QPushButton(tr("&Stop"), this)), m_log(m_text)
{
    setWindowTitle(QStringLiteral("Output Window"));

    // Output is never coloured: a document without a style byte a character
    // takes half the memory, and half the time to trim. Created with one
    // reference, which the view takes over.
    auto *doc = reinterpret_cast<void *>(m_text->SendScintilla(
        QsciScintillaBase::SCI_CREATEDOCUMENT, 0UL, QsciScintillaBase::SC_DOCUMENTOPTION_STYLES_NONE));
    m_text->SendScintilla(QsciScintillaBase::SCI_SETDOCPOINTER, 0UL, doc);
    m_text->SendScintilla(QsciScintillaBase::SCI_RELEASEDOCUMENT, 0UL, doc);
    m_text->setUtf8(true);
    m_text->setEolMode(QsciScintilla::EolUnix);
    m_text->setWrapMode(QsciScintilla::WrapNone);
    m_text->setReadOnly(true);
    m_text->setMarginWidth(0, 0);
    m_text->setMarginWidth(1, 0);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    // Told of a change, QScintilla counts the characters from the start of
    // the text to it for its accessibility layer: every addition at the end
    // would cost as much as all the text before it.
    m_text->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
    m_text->SendScintilla(QsciScintillaBase::SCI_SETHSCROLLBAR, 1UL);
    m_text->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH, 1UL);
    m_text->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1UL);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->installEventFilter(this);

    m_stop->setEnabled(false);
    m_stop->setAutoDefault(false);
    connect(m_stop, &QPushButton::clicked, this, &OutputWindow::stopRequested);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_stop);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);

    m_flushTimer.setInterval(kFlushInterval);
    connect(&m_flushTimer, &QTimer::timeout, this, &OutputWindow::flush);

    resize(kInitialSize);
    setMinimumSize(kInitialSize);
}

void OutputWindow::appendOutput(const QByteArray &bytes)
{
    m_batch += m_folder.fold(bytes);
    // During a run, a batch goes in once it is as large as a trim step, too:
    // so each flush stays short and the memory small however fast it comes.
    if (!m_runActive || m_batch.size() >= OutputLog::kTrimStep)
        flush();
}

void OutputWindow::appendOutputNow(const QByteArray &bytes)
{
    m_batch += m_folder.fold(bytes);
    flush();
}

void OutputWindow::flush()
{
    // During a run the start goes in steps, each a single deletion; then the
    // window holds no more than it keeps.
    const qsizetype slack = m_runActive ? OutputLog::kTrimStep : 0;
    if (m_batch.isEmpty() && m_log.size() <= OutputLog::kKeptBytes + slack)
        return;
    const bool follow = showsEnd();
    m_log.append(m_batch, slack);
    m_batch.clear();
    if (follow) {
        const long lines = m_text->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
        const long onScreen = m_text->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
        m_text->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE,
                              static_cast<unsigned long>(qMax(0L, lines - onScreen)));
    }
}

bool OutputWindow::showsEnd() const
{
    const long lines = m_text->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    const long first = m_text->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const long onScreen = m_text->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    return first + onScreen >= lines;
}

void OutputWindow::clearOutput()
{
    m_batch.clear();
    m_folder.reset();
    m_log.clear();
}

QString OutputWindow::text() const
{
    return QString::fromUtf8(m_log.bytes() + m_batch);
}

int OutputWindow::lineCount() const
{
    return m_log.lineCount();
}

void OutputWindow::setRunActive(bool active)
{
    m_runActive = active;
    m_stop->setEnabled(active);
    if (active) {
        m_flushTimer.start();
    } else {
        m_flushTimer.stop();
        flush();
    }
}

void OutputWindow::showWithoutActivating()
{
    if (isVisible())
        return;
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void OutputWindow::showAndActivate()
{
    show();
    raise();
    activateWindow();
    m_text->setFocus();
}

SWP OutputWindow::position() const
{
    SWP swp = rectToSwp(isMaximized() ? normalGeometry() : geometry(), primaryArea());
    if (isMaximized())
        swp.fl |= SWP_MAXIMIZE;
    return swp;
}

void OutputWindow::setPosition(const SWP &swp)
{
    if (swp.cx <= 0 || swp.cy <= 0)
        return;
    QRect wanted = swpToRect(swp, primaryArea());
    wanted.setSize(wanted.size().expandedTo(minimumSize()));
    setGeometry(keepOnScreen(wanted, screenAreas()));
}

void OutputWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    hide();
}

bool OutputWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
