// What a file dropped on a document does, as the options of the Drag & Drop
// page say for each kind of drop.
#pragma once

#include "editor/editcontrol.h"

#include <QString>

class Ring;
struct OPTIONS;

enum DropAction {
    DropNoAction = 0,
    DropIntoRing = 1,   // an image to the Image dialog, any other file a new document
    DropInsertText = 2, // the file's text at the drop point
    DropLink = 3,       // the Anchor dialog with a link to the file
};

// The action the options choose for a kind of drop: dropMove, dropCopy, dropShadow.
int dropActionFor(const OPTIONS &options, EditControl::DropKind kind);

// Runs the action on the dropped file; position is where in the current
// document it was dropped. Any other action code does nothing.
void runDropAction(Ring &ring, int action, const QString &path, int position);
