/*
 * Keeps the open documents in one owning vector whose order is the ring, and derives the next and
 * prev links from it after an insertion or removal. The links end in null at both ends; ringLeft
 * and ringRight close the circle by stepping between first() and last(). They switch in three
 * steps: announceSwitch, setCurrent, then activateCurrent, which brings the menu check, title,
 * font, working directory and focus into line with the new current document. The free insert and
 * remove functions wrap the Ring's own and also update ring navigation.
 */
#include "ring/ring.h"

#include "core/appdata.h"
#include "core/commandids.h"
#include "core/menu.h"
#include "core/shell.h"
#include "editor/editcontrol.h"
#include "markup/editorfont.h"
#include "ring/fileio.h"
#include "ring/filewatch.h"
#include "ring/journals.h"
#include "ring/ringfile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kTitlePrefix = QStringLiteral("Vellix - ");
constexpr int kTitlePathLength = 69;

} // namespace

Ring::Ring(APPDATA &app, QObject *parent) : QObject(parent), m_app(app)
{
}

Ring::~Ring()
{
    // The documents first: their journals end with them.
    clear();
}

// A document picks up its journal while it is constructed, so one made before this call stays
// without.
void Ring::setJournals(std::unique_ptr<Journals> journals)
{
    m_journals = std::move(journals);
}

void Ring::setFileWatch(std::unique_ptr<FileWatch> watch)
{
    m_fileWatch = std::move(watch);
}

// Rewrites the links from the order of the owned documents.
void Ring::relink()
{
    RINGFILE *prev = nullptr;
    for (const std::unique_ptr<RINGFILE> &owned : m_documents) {
        RINGFILE *doc = owned.get();
        doc->prev = prev;
        doc->next = nullptr;
        if (prev)
            prev->next = doc;
        prev = doc;
    }
}

// With A B C in the ring and B current, D gives A B D C. When no document is current the search
// ends at end(), and doc is appended. An existing current document stays current.
RINGFILE *Ring::insertAfterCurrent(std::unique_ptr<RINGFILE> doc)
{
    RINGFILE *inserted = doc.get();
    auto at =
        std::find_if(m_documents.begin(), m_documents.end(),
                     [this](const std::unique_ptr<RINGFILE> &owned) { return owned.get() == m_current; });
    // Stepping past end() would be undefined, hence the test.
    if (at != m_documents.end())
        ++at;
    m_documents.insert(at, std::move(doc));
    relink();
    if (!m_current)
        m_current = inserted;
    return inserted;
}

bool Ring::contains(const RINGFILE *doc) const
{
    return std::any_of(m_documents.begin(), m_documents.end(),
                       [doc](const std::unique_ptr<RINGFILE> &each) { return each.get() == doc; });
}

// Leaves m_current alone, so the caller must have made another document current first; otherwise
// m_current would dangle.
bool Ring::erase(RINGFILE *doc)
{
    const auto owned =
        std::find_if(m_documents.begin(), m_documents.end(),
                     [doc](const std::unique_ptr<RINGFILE> &each) { return each.get() == doc; });
    if (owned == m_documents.end())
        return false;
    // Out of the ring before it goes: whatever its destruction sets off finds a whole ring.
    std::unique_ptr<RINGFILE> gone = std::move(*owned);
    m_documents.erase(owned);
    relink();
    return true;
}

void Ring::clear()
{
    // Current is nulled and the vector emptied before the documents are destroyed, so code run by
    // their destructors sees an empty ring rather than half-destroyed entries.
    m_current = nullptr;
    std::vector<std::unique_ptr<RINGFILE>> gone;
    gone.swap(m_documents);
}

RINGFILE *insertAfterCurrent(Ring &ring, std::unique_ptr<RINGFILE> doc)
{
    // Read before the insertion, which itself sets current in an empty ring.
    const bool hadCurrent = ring.current() != nullptr;
    RINGFILE *inserted = ring.insertAfterCurrent(std::move(doc));
    if (hadCurrent)
        ring.app().shell->enableRingNavigation(true);
    followDocumentFiles(ring);
    return inserted;
}

void removeFromRing(Ring &ring, RINGFILE *doc)
{
    // The only document is refused, because no neighbour could become current in its place.
    if (!ring.contains(doc) || ring.first() == ring.last())
        return;
    // The switch comes before the erase, while doc is alive and its prev link still holds. In A B
    // C, closing B goes to A, and closing A goes round to C.
    if (doc == ring.current()) {
        ring.announceSwitch();
        ring.setCurrent(doc == ring.first() ? ring.last() : doc->prev);
        activateCurrent(ring);
    }
    ring.erase(doc);
    if (ring.first() == ring.last())
        ring.app().shell->enableRingNavigation(false);
    followDocumentFiles(ring);
}

void closeRing(Ring &ring)
{
    ring.clear();
}

void makeUntitled(Ring &ring, RINGFILE *doc)
{
    doc->number = ring.nextUntitledNumber();
    doc->title = untitledTitle(doc->number);
}

void activateCurrent(Ring &ring)
{
    APPDATA &app = ring.app();
    RINGFILE *doc = ring.current();
    if (!doc)
        return;
    // Shows the wrap in effect, which for a large document can differ from the wrap asked for that
    // menuWordWrap hands on.
    app.hwndMenu->setChecked(CmdOptionsWordWrap, doc->hwndEdit->wordWrap());
    app.shell->setTitleText(doc->title);
    applyEditorFont(app, doc->hwndEdit);
    // The current directory follows the current document, so that the file
    // dialog opens where the user works.
    const QString dir = doc->fileName.isEmpty() ? app.startDir : QFileInfo(doc->fileName).absolutePath();
    QDir::setCurrent(dir);
    app.shell->relayout();
    doc->hwndEdit->setFocus();
}

void ringRight(Ring &ring)
{
    if (ring.first() == ring.last())
        return;
    ring.announceSwitch();
    // The last document's next is null, so the step from it to the first is made here.
    ring.setCurrent(ring.current() == ring.last() ? ring.first() : ring.current()->next);
    activateCurrent(ring);
}

void ringLeft(Ring &ring)
{
    if (ring.first() == ring.last())
        return;
    ring.announceSwitch();
    ring.setCurrent(ring.current() == ring.first() ? ring.last() : ring.current()->prev);
    activateCurrent(ring);
}

// The search includes start itself, so a caller that continues after a match passes match->next. A
// null start means the first document.
RINGFILE *findByFileName(const Ring &ring, const QString &name, RINGFILE *start)
{
    for (RINGFILE *doc = start ? start : ring.first(); doc; doc = doc->next)
        if (doc->fileName == name)
            return doc;
    return nullptr;
}

// Gives one more than the highest number among the other documents of the same file, or 0 when
// there are none. With copies 0 and 2 open the result is 3: gaps are not filled.
void assignCopyNumber(const Ring &ring, RINGFILE *doc)
{
    doc->number = 0;
    // Passing a null next to findByFileName would restart at the first document and the loop would
    // not end.
    for (RINGFILE *match = findByFileName(ring, doc->fileName); match;
         match = match->next ? findByFileName(ring, doc->fileName, match->next) : nullptr) {
        if (match != doc && match->number >= doc->number)
            doc->number = match->number + 1;
    }
}

RINGFILE *findByTitle(const Ring &ring, const QString &text)
{
    for (RINGFILE *doc = ring.first(); doc; doc = doc->next) {
        if (titleWithoutPrefix(doc).compare(text, Qt::CaseInsensitive) == 0)
            return doc;
    }
    return nullptr;
}

int switchToTitle(Ring &ring, const QString &text)
{
    RINGFILE *doc = findByTitle(ring, text);
    if (!doc)
        return 1;
    ring.setCurrent(doc);
    activateCurrent(ring);
    return 0;
}

// Only the path is cut, to its first 69 characters; the copy number is added afterwards and so
// stays visible. Number 2 ends the title in ":2", and number 0 adds nothing.
void buildTitle(RINGFILE *doc)
{
    doc->title = documentTitle(doc->fileName.left(kTitlePathLength));
    if (doc->number != 0)
        doc->title += QLatin1Char(':') + QString::number(doc->number);
}

QString titleWithoutPrefix(const RINGFILE *doc)
{
    return doc->title.startsWith(kTitlePrefix) ? doc->title.mid(kTitlePrefix.size()) : doc->title;
}

QString untitledTitle(int number)
{
    return documentTitle(QStringLiteral("Untitled #%1").arg(number));
}

QString documentTitle(const QString &name)
{
    return kTitlePrefix + name;
}

bool menuWordWrap(const Ring &ring)
{
    // A large current document shows no wrap; a new one gets the wrap asked for.
    if (ring.current())
        return ring.current()->hwndEdit->wordWrapWanted();
    return ring.app().hwndMenu->isChecked(CmdOptionsWordWrap);
}

bool isModified(const RINGFILE *doc)
{
    return doc && doc->hwndEdit->isChanged();
}

EditControl *currentEdit(const Ring &ring)
{
    return ring.current() ? ring.current()->hwndEdit : nullptr;
}

int ringCount(const Ring &ring)
{
    return ring.count();
}

RINGFILE *openInNewDocument(Ring &ring, const QString &fileName, QWidget *owner, Errors errors,
                            NewDocument place)
{
    // The document is loaded before it joins the ring, so a failed load destroys it here and
    // leaves the ring's order and current document unchanged. Its serial number is still used up.
    std::unique_ptr<RINGFILE> doc = makeDocument(ring, menuWordWrap(ring));
    if (loadDocument(ring, doc.get(), fileName, owner, errors) != FileDone)
        return nullptr;
    RINGFILE *inserted = insertAfterCurrent(ring, std::move(doc));
    // The new document is the right neighbour of the current one, so one step right lands on it.
    // In a ring that was empty it is already current, and ringRight returns at once.
    if (place == NewDocument::Current)
        ringRight(ring);
    return inserted;
}
