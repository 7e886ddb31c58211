// The Edit menu's undo, clipboard and selection commands and the Word Wrap
// toggle, all on the current document.
#pragma once

#include "markup/currentedit.h"

class CommandDispatcher;
class QString;
struct APPDATA;

void registerEditCommands(CommandDispatcher &dispatcher, APPDATA &app, const CurrentEdit &currentEdit);

// Word wrap of the current document, with the menu's check mark to match.
void setDocumentWordWrap(APPDATA &app, EditControl *edit, bool on);

// Inserts text picked in a dialog into the current document, except in test mode.
void insertPickedText(const APPDATA &app, EditControl *current, const QString &text);
