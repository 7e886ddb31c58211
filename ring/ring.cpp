#include "ring/ring.h"

#include "core/appdata.h"
#include "core/commandids.h"
#include "core/menu.h"
#include "core/shell.h"
#include "markup/editcontrol.h"
#include "markup/editorfont.h"
#include "ring/fileio.h"
#include "ring/ringfile.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kTitlePrefix = QStringLiteral("Vellix - ");
constexpr int kTitlePathLength = 69;

} // namespace

void beforeDocumentSwitch(APPDATA &app)
{
    if (app.beforeDocumentSwitch)
        app.beforeDocumentSwitch();
}

void insertAfterCurrent(APPDATA &app, RINGFILE *doc)
{
    RINGFILE *cur = app.current;
    doc->prev = cur;
    doc->next = cur->next;
    if (cur->next)
        cur->next->prev = doc;
    cur->next = doc;
    if (app.ringLast == cur)
        app.ringLast = doc;
    app.shell->enableRingNavigation(true);
}

void removeFromRing(APPDATA &app, RINGFILE *doc)
{
    if (!doc || app.ringFirst == app.ringLast)
        return;
    if (doc == app.current) {
        beforeDocumentSwitch(app);
        app.current = doc == app.ringFirst ? app.ringLast : doc->prev;
        activateCurrent(app);
    }
    if (doc == app.ringLast)
        app.ringLast = doc->prev;
    if (doc == app.ringFirst)
        app.ringFirst = doc->next;
    delete doc;
    if (app.ringFirst == app.ringLast)
        app.shell->enableRingNavigation(false);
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

int switchToTitle(APPDATA &app, const QString &text)
{
    for (RINGFILE *doc = app.ringFirst; doc; doc = doc->next) {
        const QString title =
            doc->title.startsWith(kTitlePrefix) ? doc->title.mid(kTitlePrefix.size()) : doc->title;
        if (title.compare(text, Qt::CaseInsensitive) == 0) {
            app.current = doc;
            activateCurrent(app);
            return 0;
        }
    }
    return 1;
}

void buildTitle(RINGFILE *doc)
{
    doc->title = kTitlePrefix + doc->fileName.left(kTitlePathLength);
    if (doc->number != 0)
        doc->title += QLatin1Char(':') + QString::number(doc->number);
}

QString untitledTitle(int number)
{
    return QStringLiteral("Vellix - Untitled #%1").arg(number);
}

bool menuWordWrap(const APPDATA &app)
{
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
    int count = 0;
    for (RINGFILE *doc = app.ringFirst; doc; doc = doc->next)
        ++count;
    return count;
}

RINGFILE *openInNewDocument(APPDATA &app, const QString &fileName, QWidget *owner, bool showErrors,
                            bool makeCurrent)
{
    ++app.ringSerial;
    auto *doc =
        new RINGFILE(app.ringSerial, app.shell->documentArea(), menuWordWrap(app), app, 0, nullptr, nullptr);
    if (loadDocument(app, doc, fileName, owner, showErrors) != FileDone) {
        delete doc;
        return nullptr;
    }
    insertAfterCurrent(app, doc);
    if (makeCurrent)
        ringRight(app);
    return doc;
}
