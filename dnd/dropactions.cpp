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
template <typename Run> void runWithDroppedFile(APPDATA &app, const QString &path, Run run)
{
    app.dropFileName = QFileInfo(path).absoluteFilePath();
    run(app);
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
        break;
    }
    return options.dropMove;
}

void runDropAction(APPDATA &app, int action, const QString &path, int position)
{
    if (!app.current)
        return;
    switch (action) {
    case DropIntoRing:
        if (isImageFile(path))
            runWithDroppedFile(app, path, runImageDialog);
        else
            openInNewDocument(app, path, app.client, Errors::Shown, NewDocument::Current);
        break;
    case DropInsertText: {
        EditControl *edit = app.current->hwndEdit;
        edit->setSelection(position, position);
        // A failure has been shown in a message box; the document stays as it was.
        static_cast<void>(insertFile(app, app.current, path, app.client, Errors::Shown));
        break;
    }
    case DropLink:
        runWithDroppedFile(app, path, runAnchorDialog);
        break;
    default:
        break;
    }
}
