#include "ring/ring.h"

#include "core/appdata.h"
#include "core/commandids.h"
#include "core/menu.h"
#include "core/shell.h"
#include "editor/editcontrol.h"
#include "markup/editorfont.h"
#include "ring/fileio.h"
#include "ring/filewatch.h"
#include "ring/ringfile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kTitlePrefix = QStringLiteral("Vellix - ");
constexpr int kTitlePathLength = 69;

// Rewrites the links and the first and last anchors from the owned documents.
void relink(APPDATA &app)
{
    RINGFILE *prev = nullptr;
    for (const RecordPtr<RINGFILE> &owned : app.documents) {
        RINGFILE *doc = owned.get();
        doc->prev = prev;
        doc->next = nullptr;
        if (prev)
            prev->next = doc;
        prev = doc;
    }
    app.ringFirst = app.documents.empty() ? nullptr : app.documents.front().get();
    app.ringLast = prev;
}

auto ownerOf(APPDATA &app, const RINGFILE *doc)
{
    return std::find_if(app.documents.begin(), app.documents.end(),
                        [doc](const RecordPtr<RINGFILE> &owned) { return owned.get() == doc; });
}

} // namespace

void beforeDocumentSwitch(APPDATA &app)
{
    if (app.beforeDocumentSwitch)
        app.beforeDocumentSwitch();
}

RINGFILE *insertAfterCurrent(APPDATA &app, RecordPtr<RINGFILE> doc)
{
    RINGFILE *inserted = doc.get();
    auto at = ownerOf(app, app.current);
    if (at != app.documents.end())
        ++at;
    app.documents.insert(at, std::move(doc));
    relink(app);
    if (!app.current)
        app.current = inserted;
    else
        app.shell->enableRingNavigation(true);
    followDocumentFiles(app);
    return inserted;
}

void removeFromRing(APPDATA &app, RINGFILE *doc)
{
    const auto owned = ownerOf(app, doc);
    if (owned == app.documents.end() || app.ringFirst == app.ringLast)
        return;
    if (doc == app.current) {
        beforeDocumentSwitch(app);
        app.current = doc == app.ringFirst ? app.ringLast : doc->prev;
        activateCurrent(app);
    }
    app.documents.erase(owned);
    relink(app);
    if (app.ringFirst == app.ringLast)
        app.shell->enableRingNavigation(false);
    followDocumentFiles(app);
}

void closeRing(APPDATA &app)
{
    app.current = nullptr;
    app.documents.clear();
    relink(app);
}

void makeUntitled(APPDATA &app, RINGFILE *doc)
{
    doc->number = ++app.untitledSerial;
    doc->title = untitledTitle(doc->number);
}

void activateCurrent(APPDATA &app)
{
    RINGFILE *doc = app.current;
    if (!doc)
        return;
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

void ringRight(APPDATA &app)
{
    if (app.ringFirst == app.ringLast)
        return;
    beforeDocumentSwitch(app);
    app.current = app.current == app.ringLast ? app.ringFirst : app.current->next;
    activateCurrent(app);
}

void ringLeft(APPDATA &app)
{
    if (app.ringFirst == app.ringLast)
        return;
    beforeDocumentSwitch(app);
    app.current = app.current == app.ringFirst ? app.ringLast : app.current->prev;
    activateCurrent(app);
}

RINGFILE *findByFileName(const APPDATA &app, const QString &name, RINGFILE *start)
{
    for (RINGFILE *doc = start ? start : app.ringFirst; doc; doc = doc->next)
        if (doc->fileName == name)
            return doc;
    return nullptr;
}

void assignCopyNumber(const APPDATA &app, RINGFILE *doc)
{
    doc->number = 0;
    for (RINGFILE *match = findByFileName(app, doc->fileName); match;
         match = match->next ? findByFileName(app, doc->fileName, match->next) : nullptr) {
        if (match != doc && match->number >= doc->number)
            doc->number = match->number + 1;
    }
}

RINGFILE *findByTitle(const APPDATA &app, const QString &text)
{
    for (RINGFILE *doc = app.ringFirst; doc; doc = doc->next) {
        if (titleWithoutPrefix(doc).compare(text, Qt::CaseInsensitive) == 0)
            return doc;
    }
    return nullptr;
}

int switchToTitle(APPDATA &app, const QString &text)
{
    RINGFILE *doc = findByTitle(app, text);
    if (!doc)
        return 1;
    app.current = doc;
    activateCurrent(app);
    return 0;
}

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

bool menuWordWrap(const APPDATA &app)
{
    // A large current document shows no wrap; a new one gets the wrap asked for.
    if (app.current)
        return app.current->hwndEdit->wordWrapWanted();
    return app.hwndMenu->isChecked(CmdOptionsWordWrap);
}

bool isModified(const RINGFILE *doc)
{
    return doc && doc->hwndEdit->isChanged();
}

EditControl *currentEdit(const APPDATA &app)
{
    return app.current ? app.current->hwndEdit : nullptr;
}

int ringCount(const APPDATA &app)
{
    return static_cast<int>(app.documents.size());
}

RINGFILE *openInNewDocument(APPDATA &app, const QString &fileName, QWidget *owner, Errors errors,
                            NewDocument place)
{
    RecordPtr<RINGFILE> doc = makeDocument(app, menuWordWrap(app));
    if (loadDocument(app, doc.get(), fileName, owner, errors) != FileDone)
        return nullptr;
    RINGFILE *inserted = insertAfterCurrent(app, std::move(doc));
    if (place == NewDocument::Current)
        ringRight(app);
    return inserted;
}
