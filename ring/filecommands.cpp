#include "ring/filecommands.h"

#include "core/appdata.h"
#include "core/prompts.h"
#include "core/shell.h"
#include "editor/editcontrol.h"
#include "ring/fileio.h"
#include "ring/filewatch.h"
#include "ring/journals.h"
#include "ring/ring.h"
#include "ring/ringfile.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString htmlPattern(const APPDATA &app)
{
    return optionText(app.options.htmlFilespec, sizeof app.options.htmlFilespec);
}

bool isWildcard(const QString &name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')) ||
           name.contains(QLatin1Char('['));
}

// A wildcard pattern, unless something of that very name is there: names
// may hold "*", "?" and "[" too, and a file manager hands them over as they are.
bool isPattern(const QFileInfo &info)
{
    return isWildcard(info.fileName()) && !info.exists();
}

// The files an argument names: a wildcard selects several; hidden files
// (dot files) and directories never match.
QStringList filesMatching(const QString &argument)
{
    const QFileInfo info(QDir::current().absoluteFilePath(argument));
    const QDir dir = info.absoluteDir();
    QStringList paths;
    if (isPattern(info)) {
        const QStringList names = dir.entryList(
            {info.fileName()}, QDir::Files | QDir::CaseSensitive | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &name : names)
            paths << dir.absoluteFilePath(name);
    } else if (info.isFile() && !info.isHidden()) {
        paths << info.absoluteFilePath();
    }
    return paths;
}

} // namespace

QString fileDialog(APPDATA &app, QWidget *owner, const QString &title, const QString &pattern,
                   const QString &initialPath, bool forSaving)
{
    const QString directory =
        initialPath.isEmpty() ? QDir::currentPath() : QFileInfo(initialPath).absolutePath();
    const QStringList patterns = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return app.prompts->fileDialog(owner, title, directory, patterns,
                                   forSaving ? Prompts::FileMode::Save : Prompts::FileMode::Open);
}

QString withDefaultExtension(const QString &path, const QString &extension)
{
    // A dot in a directory name does not count: with the extension html, "a.b/page" becomes
    // "a.b/page.html" while "page.txt" stays. Without a slash lastIndexOf gives -1, so mid starts
    // at 0.
    const QString lastPart = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (lastPart.contains(QLatin1Char('.')) || extension.isEmpty())
        return path;
    return path + QLatin1Char('.') + extension;
}

void fileNew(Ring &ring)
{
    std::unique_ptr<RINGFILE> doc = makeDocument(ring, menuWordWrap(ring));
    makeUntitled(ring, doc.get());
    insertAfterCurrent(ring, std::move(doc));
    ringRight(ring);
}

void fileOpen(Ring &ring)
{
    APPDATA &app = ring.app();
    const QString path = fileDialog(app, app.client, QStringLiteral("Open File..."), htmlPattern(app),
                                    ring.current()->fileName);
    if (path.isEmpty())
        return;
    openInNewDocument(ring, path, app.client, Errors::Shown, NewDocument::Current);
}

void fileSave(Ring &ring)
{
    APPDATA &app = ring.app();
    RINGFILE *doc = ring.current();
    if (doc->fileName.isEmpty()) {
        fileSaveAs(ring);
        return;
    }
    saveDocument(app, doc, Errors::Shown);
}

int saveDocument(APPDATA &app, RINGFILE *doc, Errors errors)
{
    if (doc->fileName.isEmpty())
        return DocumentUntitled;
    if (!isModified(doc))
        return DocumentUnchanged;
    const int result = saveText(app, doc, doc->fileName, app.client, Overwrite::Silently, errors);
    // A failed or declined save leaves the flag set, so the edits are not taken for saved.
    if (result == FileDone)
        doc->hwndEdit->setChanged(false);
    return result;
}

void renameCurrent(Ring &ring, const QString &path)
{
    APPDATA &app = ring.app();
    RINGFILE *doc = ring.current();
    // saveText recognises the document's own file by comparing absolute paths, so a relative name
    // here would lose its check against the stamp.
    doc->fileName = QFileInfo(path).absoluteFilePath();
    // The file now under this name is the one a later save replaces knowingly.
    doc->diskStamp = FileStamp::of(doc->fileName);
    followDocumentFiles(ring);
    assignCopyNumber(ring, doc);
    buildTitle(doc);
    app.shell->setTitleText(doc->title);
    activateCurrent(ring);
}

void fileSaveAs(Ring &ring)
{
    APPDATA &app = ring.app();
    RINGFILE *doc = ring.current();
    QString path =
        fileDialog(app, app.client, QStringLiteral("Save File As..."), htmlPattern(app), doc->fileName, true);
    if (path.isEmpty())
        return;
    // Comes before the save so that the overwrite question is about the name really written:
    // "page" may be free while "page.html" exists.
    path = withDefaultExtension(path, optionText(app.options.htmlExt, sizeof app.options.htmlExt));
    if (saveText(app, doc, path, app.client, Overwrite::AfterAsking, Errors::Shown) != FileDone)
        return;
    doc->hwndEdit->setChanged(false);
    renameCurrent(ring, path);
    // saveText calls documentSaved itself only when the path already was the document's own. For a
    // new name the call is made here, after renameCurrent has set the name and the stamp.
    documentSaved(doc);
}

void fileSaveAll(Ring &ring)
{
    APPDATA &app = ring.app();
    // Results are ignored so that one failed or declined save does not keep the rest from being
    // tried. Untitled documents are passed over without a dialog.
    for (RINGFILE *doc = ring.first(); doc; doc = doc->next)
        saveDocument(app, doc, Errors::Shown);
}

void fileSaveAscii(Ring &ring)
{
    APPDATA &app = ring.app();
    QString path = fileDialog(app, app.client, QStringLiteral("Save File As..."),
                              optionText(app.options.asciiFilespec, sizeof app.options.asciiFilespec),
                              ring.current()->fileName, true);
    if (path.isEmpty())
        return;
    path = withDefaultExtension(path, optionText(app.options.asciiExt, sizeof app.options.asciiExt));
    // A failure has been shown in a message box, and there is nothing else to undo.
    static_cast<void>(saveAsciiText(ring, path, app.client, Overwrite::AfterAsking, Errors::Shown));
}

int closeFile(Ring &ring)
{
    APPDATA &app = ring.app();
    RINGFILE *doc = ring.current();
    if (!doc)
        return 0;
    if (isModified(doc)) {
        const auto answer = app.prompts->messageBox(
            app.client, QStringLiteral("The file currently being edited has not been saved.  Continue?"),
            QStringLiteral("Warning"), Prompts::Buttons::YesNo, Prompts::Icon::Warning);
        if (answer != Prompts::Answer::Yes)
            return 1;
    }
    // Reached only when nothing is unsaved or the user has agreed to lose it. The call needs doc,
    // so it comes before the document leaves the ring.
    discardJournal(doc);
    if (ring.first() == ring.last()) {
        app.shell->endProgram();
        closeRing(ring);
        return 0;
    }
    removeFromRing(ring, doc);
    app.shell->relayout();
    return 0;
}

void fileExit(Ring &ring)
{
    ring.announceSwitch();
    // Ends only if closing the last document leaves current() null. A refusal stops the loop, and
    // documents closed before it stay closed.
    while (ring.current()) {
        if (closeFile(ring) == 1)
            return;
    }
}

int loadCommandLineFiles(Ring &ring, const QStringList &arguments, QStringList *skipped)
{
    APPDATA &app = ring.app();
    int loaded = 0;
    for (const QString &argument : arguments) {
        // Switches are skipped; "/" starts an absolute path here, not a switch.
        if (argument.isEmpty() || argument.startsWith(QLatin1Char('-')))
            continue;
        const QFileInfo named(argument);
        if (skipped && named.exists() && !named.isFile())
            *skipped << argument;
        for (const QString &path : filesMatching(argument)) {
            if (loaded == 0 &&
                loadDocument(ring, ring.current(), path, app.client, Errors::Shown) == FileDone) {
                ++loaded;
                continue;
            }
            if (openInNewDocument(ring, path, app.client, Errors::Shown, NewDocument::Current))
                ++loaded;
        }
    }
    return loaded;
}
