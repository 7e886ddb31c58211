// The File menu's document commands and the loading of command-line files.
#pragma once

#include "ring/fileoptions.h"

#include <QString>
#include <QStringList>

class QWidget;
class Ring;
struct APPDATA;
struct RINGFILE;

void fileNew(Ring &ring);
void fileOpen(Ring &ring);
void fileSave(Ring &ring);
void fileSaveAs(Ring &ring);
void fileSaveAll(Ring &ring);
void fileSaveAscii(Ring &ring);

// What saveDocument did, beyond the results of saveText.
enum DocumentSaveResult { DocumentUnchanged = 3, DocumentUntitled = 4 };
// Saves a named, changed document over its own file without the overwrite
// question and marks it unchanged; returns a FileResult, DocumentUnchanged
// (nothing written) or DocumentUntitled.
int saveDocument(APPDATA &app, RINGFILE *doc, Errors errors);
// Gives the current document another file name (made absolute) and the title
// that goes with it; nothing on disk changes.
void renameCurrent(Ring &ring, const QString &path);
// Returns 1 when the user kept the document, 0 otherwise.
int closeFile(Ring &ring);
void fileExit(Ring &ring);
// Loads the files and wildcard patterns named on the command line; returns how many loaded.
// skipped, when given, receives the arguments that name something other than
// a file (a directory, a FIFO, a device), which are not loaded.
int loadCommandLineFiles(Ring &ring, const QStringList &arguments, QStringList *skipped = nullptr);
// The standard file dialog opened in the directory of initialPath (or the
// current one) showing pattern; returns the chosen path, empty when cancelled.
QString fileDialog(APPDATA &app, QWidget *owner, const QString &title, const QString &pattern,
                   const QString &initialPath, bool forSaving = false);
// Appends "." and the extension when the last part of the path has no dot.
QString withDefaultExtension(const QString &path, const QString &extension);
