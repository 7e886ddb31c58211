// The ring of open documents: a doubly linked list anchored in APPDATA, of
// which exactly one document is current and visible. APPDATA::documents owns
// the documents in ring order; next, prev, ringFirst and ringLast follow it,
// kept by these routines alone.
#pragma once

#include "core/recordptr.h"
#include "ring/fileoptions.h"

#include <QString>

class EditControl;
class QWidget;
struct APPDATA;
struct RINGFILE;

// Runs the hook of APPDATA that must run before another document becomes current.
void beforeDocumentSwitch(APPDATA &app);
// Links doc right after the current document (into an empty ring: as the only
// one, current); returns it.
RINGFILE *insertAfterCurrent(APPDATA &app, RecordPtr<RINGFILE> doc);
// Closes a document without any question; never the only one of the ring.
void removeFromRing(APPDATA &app, RINGFILE *doc);
// Closes every document without any question; the anchors become null.
void closeRing(APPDATA &app);
// Gives doc the next untitled number and its title.
void makeUntitled(APPDATA &app, RINGFILE *doc);
void activateCurrent(APPDATA &app);
void ringRight(APPDATA &app);
void ringLeft(APPDATA &app);
RINGFILE *findByFileName(const APPDATA &app, const QString &name, RINGFILE *start = nullptr);
void assignCopyNumber(const APPDATA &app, RINGFILE *doc);
// The first document whose title (without "Vellix - ") equals text, in any letter case.
RINGFILE *findByTitle(const APPDATA &app, const QString &text);
// Makes the first document whose title (without "Vellix - ") equals text current;
// returns 0, or 1 when none matches.
int switchToTitle(APPDATA &app, const QString &text);
void buildTitle(RINGFILE *doc);
// The title without its leading "Vellix - ": the name the ring list shows.
QString titleWithoutPrefix(const RINGFILE *doc);
QString untitledTitle(int number);
// A document's title for a name: "Vellix - " and the name.
QString documentTitle(const QString &name);
bool menuWordWrap(const APPDATA &app);
bool isModified(const RINGFILE *doc);
// The current document's edit control; null only after the last document closed.
EditControl *currentEdit(const APPDATA &app);
int ringCount(const APPDATA &app);
// Loads a file into a new document after the current one; null when it failed.
RINGFILE *openInNewDocument(APPDATA &app, const QString &fileName, QWidget *owner, Errors errors,
                            NewDocument place);
