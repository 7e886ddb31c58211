/*
 * Lets macros open, save, rename and close documents. Handlers pass the macro's arguments to the
 * ring's file commands and mostly return their result codes, with 0 for success, so the macro can
 * react itself. Errors are mostly kept quiet for that reason. Closing can leave the ring without a
 * current document; runMacroFunction then refuses the functions whose row asks for one.
 */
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
void closeWithoutQuestion(Ring &ring)
{
    // Has to come before closeFile: afterwards current() may be another document or null.
    ring.current()->hwndEdit->setChanged(false);
    closeFile(ring);
}

MacroResult newDocument(Ring &ring, const MacroCall &)
{
    fileNew(ring);
    return MacroResult::number(0);
}

MacroResult open(Ring &ring, const MacroCall &call)
{
    // Whatever kept the file from opening, the macro sees the single code FileCannotOpen.
    return MacroResult::number(
        openInNewDocument(ring, call.text(0), ring.app().client, Errors::Quiet, NewDocument::Current)
            ? 0
            : FileCannotOpen);
}

MacroResult saveCurrent(Ring &ring, const MacroCall &)
{
    // Unlike the other saves here, this one shows its errors to the user as well as returning the
    // code.
    return MacroResult::number(saveDocument(ring.app(), ring.current(), Errors::Shown));
}

// A copy elsewhere: the document keeps its name and its changed state.
MacroResult saveAs(Ring &ring, const MacroCall &call)
{
    return MacroResult::number(saveText(ring.app(), ring.current(), call.text(0), ring.app().client,
                                        Overwrite::Silently, Errors::Quiet));
}

// Stops at the first document that cannot be saved and shows it.
MacroResult saveAll(Ring &ring, const MacroCall &)
{
    for (RINGFILE *doc = ring.first(); doc; doc = doc->next) {
        const int result = saveDocument(ring.app(), doc, Errors::Quiet);
        // Unchanged and untitled documents do not count as failures, so a final 0 does not mean
        // that each document was written. If the first is saved, the second is untitled and the
        // third fails, the third becomes current, its code is returned and later ones are not
        // tried.
        if (result == FileDone || result == DocumentUnchanged || result == DocumentUntitled)
            continue;
        ring.setCurrent(doc);
        activateCurrent(ring);
        return MacroResult::number(result);
    }
    return MacroResult::number(0);
}

MacroResult saveAscii(Ring &ring, const MacroCall &call)
{
    return MacroResult::number(
        saveAsciiText(ring, call.text(0), ring.app().client, Overwrite::Silently, Errors::Quiet));
}

MacroResult insert(Ring &ring, const MacroCall &call)
{
    return MacroResult::number(
        insertFile(ring.app(), ring.current(), call.text(0), ring.app().client, Errors::Quiet));
}

MacroResult changeFilename(Ring &ring, const MacroCall &call)
{
    const QString name = call.text(0);
    // An empty name leaves the document's name alone, and the answer is still 0.
    if (!name.isEmpty())
        renameCurrent(ring, name);
    return MacroResult::number(0);
}

// The editor ends once the macro is over; the functions then refuse.
MacroResult close(Ring &ring, const MacroCall &)
{
    closeWithoutQuestion(ring);
    // 0 while another document is current, 1 when the last one has been closed.
    return MacroResult::number(ring.current() ? 0 : 1);
}

MacroResult exitEditor(Ring &ring, const MacroCall &)
{
    // Each pass closes the current document, so the loop relies on closeFile moving on to another
    // one or to null.
    while (ring.current())
        closeWithoutQuestion(ring);
    return MacroResult::number(0);
}

MacroResult saveOptions(Ring &ring, const MacroCall &)
{
    ring.app().shell->command(CmdOptionsSave);
    return MacroResult::number(0);
}

} // namespace

std::vector<MacroFunction> fileFunctions()
{
    // Only hmSaveOptions does without a document, so it still works after hmExit in the same
    // macro.
    return {
        {"hmNew", 0, 0, true, newDocument},          {"hmOpen", 1, 1, true, open},
        {"hmSaveCurrent", 0, 0, true, saveCurrent},  {"hmSaveAs", 1, 1, true, saveAs},
        {"hmSaveAll", 0, 0, true, saveAll},          {"hmSaveASCII", 1, 1, true, saveAscii},
        {"hmInsertFile", 1, 1, true, insert},        {"hmChangeFilename", 1, 1, true, changeFilename},
        {"hmCloseFile", 0, 0, true, close},          {"hmExit", 0, 0, true, exitEditor},
        {"hmSaveOptions", 0, 0, false, saveOptions},
    };
}
