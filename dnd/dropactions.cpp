/*
 * Looks up the action code for a kind of drop in the options and carries an action out for the
 * ring's current document. The two dialogs get the file through the shared dropFileName, which is
 * set only around their run; the other actions pass the path on directly.
 */
#include "dnd/dropactions.h"

#include "core/appdata.h"
#include "core/optionsblock.h"
#include "dialogs/anchordialog.h"
#include "dialogs/imagedialog.h"
#include "dnd/droppablefiles.h"
#include "ring/fileio.h"
#include "ring/ring.h"
#include "ring/ringfile.h"

#include <QFileInfo>

namespace {

// The dialogs take the file from dropFileName, which is empty again afterwards
// however they end.
template <typename Run> void runWithDroppedFile(Ring &ring, const QString &path, Run run)
{
    APPDATA &app = ring.app();
    // A relative path is resolved against the working directory here, before the dialog starts.
    app.dropFileName = QFileInfo(path).absoluteFilePath();
    run(app, ring.current());
    app.dropFileName.clear();
}

} // namespace

int dropActionFor(const OPTIONS &options, EditControl::DropKind kind)
{
    switch (kind) {
    case EditControl::CopyDrop:
        return options.dropCopy;
    case EditControl::LinkDrop:
        return options.dropShadow;
    case EditControl::PlainDrop:
        // Leaves the switch for the return below, which a value outside the enumeration reaches
        // too.
        break;
    }
    return options.dropMove;
}

void runDropAction(Ring &ring, int action, const QString &path, int position)
{
    APPDATA &app = ring.app();
    // Without a current document the drop is ignored, whatever the action.
    if (!ring.current())
        return;
    switch (action) {
    case DropIntoRing:
        if (isImageFile(path))
            runWithDroppedFile(ring, path, runImageDialog);
        else
            openInNewDocument(ring, path, app.client, Errors::Shown, NewDocument::Current);
        break;
    case DropInsertText: {
        EditControl *edit = ring.current()->hwndEdit;
        // An empty selection at the drop point replaces any earlier one before the file is
        // inserted.
        edit->setSelection(position, position);
        // A failure has been shown in a message box; the document stays as it was.
        static_cast<void>(insertFile(app, ring.current(), path, app.client, Errors::Shown));
        break;
    }
    case DropLink:
        runWithDroppedFile(ring, path, runAnchorDialog);
        break;
    default:
        break;
    }
}
