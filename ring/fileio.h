// Moving text between files and documents: save, save without tags, insert, load.
#pragma once

#include "ring/fileoptions.h"

#include <QString>

class QByteArray;
class QFile;
class QWidget;
class Ring;
struct APPDATA;
struct FileStamp;
struct RINGFILE;

enum FileResult {
    FileDone = 0,
    FileCannotOpen = 1,
    FileWriteFailed = 2,
    FileOverwriteDeclined = 99, // also: the file was changed by another program and is kept
};

// Size of the pieces in which files are read and written, with a progress text for each.
constexpr int kTransferChunk = 65535;

// The call through which loads and inserts read a file: QFile::read, unless a
// test has put a failing one in its place (and restores it with nullptr).
using FileReadCall = qint64 (*)(QFile &file, char *data, qint64 size);
void setFileReadCall(FileReadCall call);

// Every save writes safely (see SafeFileWriter): a failure, reported as
// FileWriteFailed, leaves the old file as it was. Saving a document over its
// own file asks first when another program has changed that file since it
// was loaded or last saved; that question, like the overwrite question, is
// asked even when errors are not shown.
[[nodiscard]] FileResult saveText(APPDATA &app, RINGFILE *doc, const QString &fileName, QWidget *owner,
                                  Overwrite overwrite, Errors errors);
// Saves the current document with every tag removed.
[[nodiscard]] FileResult saveAsciiText(Ring &ring, const QString &fileName, QWidget *owner,
                                       Overwrite overwrite, Errors errors);
// Puts the file's text at the document's cursor; a selection is not replaced.
[[nodiscard]] FileResult insertFile(APPDATA &app, RINGFILE *doc, const QString &fileName, QWidget *owner,
                                    Errors errors);
// Replaces the document's text with the file and gives the document its name.
// A file that cannot be read to its end loads nothing: the document is left
// empty and unnamed, and the load error is reported.
[[nodiscard]] FileResult loadDocument(Ring &ring, RINGFILE *doc, const QString &fileName, QWidget *owner,
                                      Errors errors);

// Writes bytes as the contents of fileName through the same safe writer as
// every save, without a question or a status text, and only while the file
// is still as expected says: FileOverwriteDeclined, with nothing written,
// when it changed; FileCannotOpen or FileWriteFailed with the old file whole.
// written receives the stamp of the new file. With unsyncedDirectory the
// flush of the file's directory is left to the caller (see
// SafeFileWriter::leaveDirectorySync), who gets the directory there. Safe to
// call from any thread.
[[nodiscard]] FileResult writeIfUnchanged(const QString &fileName, const QByteArray &bytes,
                                          const FileStamp &expected, FileStamp *written = nullptr,
                                          QByteArray *unsyncedDirectory = nullptr);
