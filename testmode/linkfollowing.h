// What test mode does with the pages it shows and the links the viewer reports: a document
// shown from a fresh copy of its edit buffer, link texts on the status line, and links followed
// into other local files.
#pragma once

class QString;
class QUrl;
class Viewer;
class ViewTempCopy;
class Ring;
struct APPDATA;
struct RINGFILE;

// Writes the copy of doc's text (beside doc; an untitled one's in the current directory) and
// has the viewer load it, with fragment ("#part" or empty). reachedUrl, when not empty, is what
// the viewer is told the user reached. A copy that could not be written shows as a failed load.
void showFromBuffer(ViewTempCopy &copy, Viewer &viewer, RINGFILE *doc, const QString &fragment,
                    const QUrl &reachedUrl);
// The link under the pointer; an empty URL when the pointer left links. The status line is
// written only when the link changes.
// lastViewedFile: the file the viewer shows, the base of relative links.
void showLinkUnderPointer(APPDATA &app, const ViewTempCopy &copy, const QString &lastViewedFile,
                          const QUrl &url);
// An activated link: only local files are followed; a file open in the ring is shown from its
// edit buffer, any other one from disk (and, as followLinks 2 asks, loaded into the ring).
// lastViewedFile becomes the file followed.
void followLink(Ring &ring, ViewTempCopy &copy, Viewer &viewer, QString &lastViewedFile, const QUrl &url);
