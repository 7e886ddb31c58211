#include "testmode/livepreview.h"

#include "core/appdata.h"
#include "core/commandids.h"
#include "core/menu.h"
#include "core/regularfile.h"
#include "core/shell.h"
#include "editor/editcontrol.h"
#include "ring/ring.h"
#include "ring/ringfile.h"
#include "testmode/displaysettings.h"
#include "testmode/previewpage.h"
#include "testmode/previewsplit.h"
#include "testmode/previewview.h"
#include "testmode/viewerlibrary.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

// Where a document's page stands: its file, or for an untitled one the current directory.
QString pagePath(const RINGFILE *doc)
{
    if (!doc->fileName.isEmpty())
        return doc->fileName;
    QString folder = QDir::currentPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

LivePreview::LivePreview(Ring &ring, const ViewerLibrary &library, PreviewSplit *split)
    : m_ring(ring), m_app(ring.app()), m_library(library), m_split(split)
{
    m_builder.setMaxThreadCount(1);
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &LivePreview::update);
    // The caret is looked at once the keys waiting have been handled, not at every one of them.
    m_caret.setSingleShot(true);
    m_caret.setInterval(0);
    connect(&m_caret, &QTimer::timeout, this, [this] { outlineCaretElement(false); });
    connect(m_split, &PreviewSplit::layoutChanged, this, &LivePreview::layoutChanged);
}

LivePreview::~LivePreview()
{
    shutDown();
    // A page still being made reports to this object, which must outlive the report's posting.
    m_builder.waitForDone();
}

void LivePreview::toggle()
{
    m_app.livePreview = m_app.livePreview == 0 ? 1 : 0;
    m_app.hwndMenu->setChecked(CmdOptionsLivePreview, m_app.livePreview == 1);
    relayout();
    if (m_app.livePreview == 0)
        m_app.shell->showStatus(tr(" Live Preview off."), 20);
    else if (m_view)
        m_app.shell->showStatus(tr(" Live Preview on."), 20);
    else
        m_app.shell->showStatus(tr(" Live Preview: no page viewer to show the page in."), 50);
}

bool LivePreview::wanted() const
{
    return m_app.livePreview == 1 && m_app.testMode == 0 && m_ring.current();
}

void LivePreview::relayout()
{
    if (!wanted()) {
        m_pause.stop();
        m_caret.stop();
        forgetPending();
        if (m_app.livePreview == 0)
            destroyView();
        else
            m_split->setPreviewShown(false);
        return;
    }
    if (!ensureView())
        return;
    const bool hidden = m_view->isHidden();
    m_split->setPreviewShown(true);
    RINGFILE *doc = m_ring.current();
    if (doc->serial != m_serial || !m_edit) {
        attach(doc->hwndEdit, doc->serial);
        update();
    } else if (hidden || m_showsOtherFile || pagePath(doc) != m_pagePath) {
        // Shown again, or saved under another name: its links now count from another folder.
        update();
    }
}

bool LivePreview::ensureView()
{
    if (m_view)
        return true;
    const auto &create = m_library.createPreview;
    m_view = create ? create(m_split) : nullptr;
    if (!m_view)
        return false;
    m_view->setObjectName(QStringLiteral("livePreview"));
    m_view->hide();
    m_split->applyLayout(m_app.previewLayout);
    m_split->setPreview(m_view);
    connect(m_view, &PreviewView::pageShown, this, &LivePreview::pageShown);
    connect(m_view, &PreviewView::elementClicked, this, &LivePreview::elementClicked);
    // Out of the engine's own call: following a link may open files and ask the user.
    connect(m_view, &PreviewView::linkActivated, this, &LivePreview::linkActivated, Qt::QueuedConnection);
    return true;
}

void LivePreview::destroyView()
{
    attach(nullptr, 0);
    if (!m_view)
        return;
    PreviewView *view = m_view;
    m_view = nullptr;
    view->disconnect(this);
    view->hide();
    // Later: the command may have come from inside the page.
    view->deleteLater();
}

void LivePreview::shutDown()
{
    m_pause.stop();
    m_caret.stop();
    attach(nullptr, 0);
    delete m_view;
    m_view = nullptr;
}

// A page being made or loaded is of no more use: what reports of it comes to nothing.
void LivePreview::forgetPending()
{
    ++m_buildSerial;
    m_building = false;
    m_loading = false;
    m_updateWaits = false;
}

void LivePreview::attach(EditControl *edit, int serial)
{
    forgetPending();
    disconnect(m_textWatch);
    disconnect(m_caretWatch);
    disconnect(m_editWatch);
    disconnect(m_replaceWatch);
    m_edit = edit;
    m_serial = serial;
    m_elements.clear();
    m_edits.clear();
    m_editsBeforeCopy = 0;
    m_inStep = false;
    m_outlined = -1;
    if (!edit)
        return;
    m_textWatch = connect(edit, &EditControl::textChanged, this, &LivePreview::textChanged);
    m_caretWatch = connect(edit, &EditControl::caretMoved, this, [this] {
        if (!m_caret.isActive())
            m_caret.start();
    });
    m_editWatch = connect(edit, &EditControl::textEdited, this,
                          [this](qint64 at, qint64 removed, const QByteArray &inserted) {
                              textEdited(at, removed, inserted.size());
                          });
    m_replaceWatch = connect(edit, &EditControl::textReplaced, this, [this] { textEdited(-1, 0, 0); });
}

// Each key only sets the clock back: the page follows once typing pauses.
void LivePreview::textChanged()
{
    m_inStep = false;
    m_changedSinceCopy = true;
    m_pause.start();
}

void LivePreview::textEdited(qint64 at, qint64 removed, qint64 inserted)
{
    m_edits.push_back({at, removed, inserted});
}

void LivePreview::update()
{
    m_pause.stop();
    if (!m_view || m_view->isHidden() || !m_edit)
        return;
    // One page at a time: a change made meanwhile is shown when it is done.
    if (m_building || m_loading) {
        m_updateWaits = true;
        return;
    }
    const RINGFILE *doc = m_ring.current();
    // Every edit in the copy is told before it, none after.
    m_edit->flushEdits();
    const QByteArray view = m_edit->textView();
    QByteArray text(view.constData(), view.size());
    m_changedSinceCopy = false;
    m_editsBeforeCopy = m_edits.size();
    m_building = true;
    m_pagePath = pagePath(doc);
    const quint64 serial = ++m_buildSerial;
    m_builder.start([this, serial, text = std::move(text), format = doc->format, path = m_pagePath] {
        auto page = std::make_shared<PreviewPage>(buildPreviewPage(text, format, path));
        QMetaObject::invokeMethod(
            this, [this, serial, page] { pageBuilt(serial, *page); }, Qt::QueuedConnection);
    });
}

void LivePreview::pageBuilt(quint64 serial, PreviewPage &page)
{
    // Made for another document, or for a preview since hidden.
    if (serial != m_buildSerial)
        return;
    m_building = false;
    m_elements = std::move(page.elements);
    m_edits.erase(m_edits.begin(), m_edits.begin() + std::ptrdiff_t(m_editsBeforeCopy));
    m_editsBeforeCopy = 0;
    m_inStep = !m_changedSinceCopy;
    m_showsOtherFile = false;
    m_loading = true;
    m_view->setDisplaySettings(viewerDisplaySettings(m_app));
    m_view->showPage(page, std::exchange(m_fragment, QString()));
}

void LivePreview::pageShown(bool ok)
{
    // A page asked for before the document changed.
    if (!m_loading)
        return;
    m_loading = false;
    if (m_updateWaits) {
        m_updateWaits = false;
        update();
        return;
    }
    if (!ok) {
        m_app.shell->showStatus(QStringLiteral(" Error loading HTML file!"), 50);
        return;
    }
    outlineCaretElement(true);
}

// The outline follows the caret to each other element; a page loaded anew has lost it and
// gets it back where it was, without scrolling.
void LivePreview::outlineCaretElement(bool afterLoad)
{
    if (!m_view || m_view->isHidden() || !m_edit || !m_inStep || m_showsOtherFile || m_building || m_loading)
        return;
    const int index = elementAt(m_elements, m_edit->selection(EditControl::CursorSel));
    const int offset = index < 0 ? -1 : m_elements[std::size_t(index)].start;
    if (offset == m_outlined && !afterLoad)
        return;
    const bool reveal = offset != m_outlined;
    m_outlined = offset;
    m_view->outlineElement(offset, reveal);
}

void LivePreview::elementClicked(int offset)
{
    if (!m_edit || m_showsOtherFile)
        return;
    // The page may be older than the text: its tag is followed through the edits made since.
    const auto element = std::lower_bound(m_elements.begin(), m_elements.end(), offset,
                                          [](const SourceElement &e, int start) { return e.start < start; });
    if (element == m_elements.end() || element->start != offset)
        return;
    m_edit->flushEdits();
    qint64 byte = element->byte;
    for (const TextEdit &edit : m_edits) {
        if (edit.at < 0) {
            byte = -1;
            break;
        }
        if (byte >= edit.at + edit.removed)
            byte += edit.inserted - edit.removed;
        else if (byte > edit.at || (byte == edit.at && edit.removed > 0))
            byte = edit.at;
    }
    const int position = byte < 0 ? std::clamp(offset, 0, m_edit->textLength()) : m_edit->charPos(long(byte));
    // Scintilla scrolls the caret into view.
    m_edit->setSelection(position, position);
    m_edit->setFocus();
}

// Local files only, as in test mode. A document of the ring becomes current; another file is
// shown from disk, or loaded into the ring and made current as "followLinks" asks.
void LivePreview::linkActivated(const QUrl &url)
{
    if (!m_view)
        return;
    if (!url.isLocalFile()) {
        m_app.shell->showStatus(QStringLiteral(" Vellix can only load local URL's."), 30);
        return;
    }
    // A file on another host is none of this machine's.
    const QString file = url.host().isEmpty() ? QDir::cleanPath(url.toLocalFile()) : QString();
    QFile probe;
    if (file.isEmpty() || !openRegularFile(probe, file)) {
        m_app.shell->showStatus(QStringLiteral(" The URL cannot be found!"), 30);
        return;
    }
    probe.close();
    m_fragment = url.fragment(QUrl::FullyDecoded);
    if (RINGFILE *doc = findByFileName(m_ring, file)) {
        if (doc != m_ring.current()) {
            m_ring.announceSwitch();
            m_ring.setCurrent(doc);
            activateCurrent(m_ring);
        } else {
            update();
        }
        return;
    }
    if (m_app.options.followLinks != 0) {
        if (!openInNewDocument(m_ring, file, m_app.client, Errors::Shown, NewDocument::Current))
            m_fragment.clear();
        return;
    }
    m_fragment.clear();
    m_pause.stop();
    forgetPending();
    m_showsOtherFile = true;
    m_outlined = -1;
    m_loading = true;
    m_view->showFile(url);
}

void LivePreview::layoutChanged(const PreviewLayout &layout)
{
    m_app.previewLayout = layout;
}
