#include "procs/macrofunctiongroups.h"

#include "core/appdata.h"
#include "core/commandids.h"
#include "core/shell.h"
#include "editor/editcontrol.h"
#include "ring/filecommands.h"
#include "ring/fileio.h"
#include "ring/ring.h"
#include "ring/ringfile.h"

namespace {

// Closing drops the changes without a question.
void closeWithoutQuestion(APPDATA &app)
{
    app.current->hwndEdit->setChanged(false);
    closeFile(app);
}

MacroResult newDocument(APPDATA &app, const MacroCall &)
{
    fileNew(app);
    return MacroResult::number(0);
}

MacroResult open(APPDATA &app, const MacroCall &call)
{
    return MacroResult::number(
        openInNewDocument(app, call.text(0), app.client, Errors::Quiet, NewDocument::Current)
            ? 0
            : FileCannotOpen);
}

MacroResult saveCurrent(APPDATA &app, const MacroCall &)
{
    return MacroResult::number(saveDocument(app, app.current, Errors::Shown));
}

// A copy elsewhere: the document keeps its name and its changed state.
MacroResult saveAs(APPDATA &app, const MacroCall &call)
{
    return MacroResult::number(
        saveText(app, app.current, call.text(0), app.client, Overwrite::Silently, Errors::Quiet));
}

// Stops at the first document that cannot be saved and shows it.
MacroResult saveAll(APPDATA &app, const MacroCall &)
{
    for (RINGFILE *doc = app.ringFirst; doc; doc = doc->next) {
        const int result = saveDocument(app, doc, Errors::Quiet);
        if (result == FileDone || result == DocumentUnchanged || result == DocumentUntitled)
            continue;
        app.current = doc;
        activateCurrent(app);
        return MacroResult::number(result);
    }
    return MacroResult::number(0);
}

MacroResult saveAscii(APPDATA &app, const MacroCall &call)
{
    return MacroResult::number(
        saveAsciiText(app, call.text(0), app.client, Overwrite::Silently, Errors::Quiet));
}

MacroResult insert(APPDATA &app, const MacroCall &call)
{
    return MacroResult::number(insertFile(app, app.current, call.text(0), app.client, Errors::Quiet));
}

MacroResult changeFilename(APPDATA &app, const MacroCall &call)
{
    const QString name = call.text(0);
    if (!name.isEmpty())
        renameCurrent(app, name);
    return MacroResult::number(0);
}

// The editor ends once the macro is over; the functions then refuse.
MacroResult close(APPDATA &app, const MacroCall &)
{
    closeWithoutQuestion(app);
    return MacroResult::number(app.current ? 0 : 1);
}

MacroResult exitEditor(APPDATA &app, const MacroCall &)
{
    while (app.current)
        closeWithoutQuestion(app);
    return MacroResult::number(0);
}

MacroResult saveOptions(APPDATA &app, const MacroCall &)
{
    app.shell->command(CmdOptionsSave);
    return MacroResult::number(0);
}

} // namespace

std::vector<MacroFunction> fileFunctions()
{
    return {
        {"hmNew", 0, 0, true, newDocument},          {"hmOpen", 1, 1, true, open},
        {"hmSaveCurrent", 0, 0, true, saveCurrent},  {"hmSaveAs", 1, 1, true, saveAs},
        {"hmSaveAll", 0, 0, true, saveAll},          {"hmSaveASCII", 1, 1, true, saveAscii},
        {"hmInsertFile", 1, 1, true, insert},        {"hmChangeFilename", 1, 1, true, changeFilename},
        {"hmCloseFile", 0, 0, true, close},          {"hmExit", 0, 0, true, exitEditor},
        {"hmSaveOptions", 0, 0, false, saveOptions},
    };
}
