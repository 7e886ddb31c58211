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

// The files an argument names: a wildcard selects several; hidden files
// (dot files) and directories never match.
QStringList filesMatching(const QString &argument)
{
    const QFileInfo info(QDir::current().absoluteFilePath(argument));
    const QDir dir = info.absoluteDir();
    QStringList paths;
    if (isWildcard(info.fileName())) {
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
    const QString lastPart = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (lastPart.contains(QLatin1Char('.')) || extension.isEmpty())
        return path;
    return path + QLatin1Char('.') + extension;
}

void fileNew(APPDATA &app)
{
    RecordPtr<RINGFILE> doc = makeDocument(app, menuWordWrap(app));
    makeUntitled(app, doc.get());
    insertAfterCurrent(app, std::move(doc));
    ringRight(app);
}

void fileOpen(APPDATA &app)
{
    const QString path =
        fileDialog(app, app.client, QStringLiteral("Open File..."), htmlPattern(app), app.current->fileName);
    if (path.isEmpty())
        return;
    openInNewDocument(app, path, app.client, Errors::Shown, NewDocument::Current);
}

void fileSave(APPDATA &app)
{
    RINGFILE *doc = app.current;
    if (doc->fileName.isEmpty()) {
        fileSaveAs(app);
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
    if (result == FileDone)
        doc->hwndEdit->setChanged(false);
    return result;
}

void renameCurrent(APPDATA &app, const QString &path)
{
    RINGFILE *doc = app.current;
    doc->fileName = QFileInfo(path).absoluteFilePath();
    // The file now under this name is the one a later save replaces knowingly.
    doc->diskStamp = FileStamp::of(doc->fileName);
    followDocumentFiles(app);
    assignCopyNumber(app, doc);
    buildTitle(doc);
    app.shell->setTitleText(doc->title);
    activateCurrent(app);
}

void fileSaveAs(APPDATA &app)
{
    RINGFILE *doc = app.current;
    QString path =
        fileDialog(app, app.client, QStringLiteral("Save File As..."), htmlPattern(app), doc->fileName, true);
    if (path.isEmpty())
        return;
    path = withDefaultExtension(path, optionText(app.options.htmlExt, sizeof app.options.htmlExt));
    if (saveText(app, doc, path, app.client, Overwrite::AfterAsking, Errors::Shown) != FileDone)
        return;
    doc->hwndEdit->setChanged(false);
    renameCurrent(app, path);
    documentSaved(doc);
}

void fileSaveAll(APPDATA &app)
{
    for (RINGFILE *doc = app.ringFirst; doc; doc = doc->next)
        saveDocument(app, doc, Errors::Shown);
}

void fileSaveAscii(APPDATA &app)
{
    QString path = fileDialog(app, app.client, QStringLiteral("Save File As..."),
                              optionText(app.options.asciiFilespec, sizeof app.options.asciiFilespec),
                              app.current->fileName, true);
    if (path.isEmpty())
        return;
    path = withDefaultExtension(path, optionText(app.options.asciiExt, sizeof app.options.asciiExt));
    // A failure has been shown in a message box, and there is nothing else to undo.
    static_cast<void>(saveAsciiText(app, path, app.client, Overwrite::AfterAsking, Errors::Shown));
}

int closeFile(APPDATA &app)
{
    RINGFILE *doc = app.current;
    if (!doc)
        return 0;
    if (isModified(doc)) {
        const auto answer = app.prompts->messageBox(
            app.client, QStringLiteral("The file currently being edited has not been saved.  Continue?"),
            QStringLiteral("Warning"), Prompts::Buttons::YesNo, Prompts::Icon::Warning);
        if (answer != Prompts::Answer::Yes)
            return 1;
    }
    discardJournal(doc);
    if (app.ringFirst == app.ringLast) {
        app.shell->endProgram();
        closeRing(app);
        return 0;
    }
    removeFromRing(app, doc);
    app.shell->relayout();
    return 0;
}

void fileExit(APPDATA &app)
{
    beforeDocumentSwitch(app);
    while (app.current) {
        if (closeFile(app) == 1)
            return;
    }
}

int loadCommandLineFiles(APPDATA &app, const QStringList &arguments, QStringList *skipped)
{
    int loaded = 0;
    for (const QString &argument : arguments) {
        // Switches are skipped; "/" starts an absolute path here, not a switch.
        if (argument.isEmpty() || argument.startsWith(QLatin1Char('-')))
            continue;
        const QFileInfo named(argument);
        if (skipped && !isWildcard(named.fileName()) && named.exists() && !named.isFile())
            *skipped << argument;
        for (const QString &path : filesMatching(argument)) {
            if (loaded == 0 && loadDocument(app, app.current, path, app.client, Errors::Shown) == FileDone) {
                ++loaded;
                continue;
            }
            if (openInNewDocument(app, path, app.client, Errors::Shown, NewDocument::Current))
                ++loaded;
        }
    }
    return loaded;
}
