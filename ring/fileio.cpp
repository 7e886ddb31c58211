#include "ring/fileio.h"

#include "core/appdata.h"
#include "core/filecodec.h"
#include "core/prompts.h"
#include "core/regularfile.h"
#include "core/shell.h"
#include "core/utf8chunkdecoder.h"
#include "editor/editcontrol.h"
#include "markup/removetags.h"
#include "ring/documentjournal.h"
#include "ring/filewatch.h"
#include "ring/journals.h"
#include "ring/loadnotice.h"
#include "ring/ring.h"
#include "ring/ringfile.h"
#include "ring/safefilewriter.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>

#include <algorithm>
#include <optional>

namespace {

void errorBox(APPDATA &app, QWidget *owner, const QString &text)
{
    app.prompts->messageBox(owner, text, QStringLiteral("Error"), Prompts::Buttons::Ok, Prompts::Icon::Error);
}

QString savingText(qint64 bytes)
{
    return QStringLiteral(" Saving:  %1 bytes...").arg(bytes);
}

QString loadingText(qint64 bytes)
{
    return QStringLiteral(" Loading:  %1 bytes...").arg(bytes);
}

FileReadCall g_readCall = nullptr;

qint64 readChunk(QFile &file, char *data, qint64 size)
{
    return g_readCall ? g_readCall(file, data, size) : file.read(data, size);
}

// A file's text read chunk by chunk. Given an edit control, the text goes
// straight into it while the bytes are valid UTF-8, so that a large file is
// never held whole beside it; a file that is not is read whole and decoded,
// and then put into the control, as any other.
class TextReader {
public:
    TextReader(QFile &file, EditControl *into) : m_file(file), m_size(file.size()), m_into(into)
    {
        if (into) {
            into->beginText(m_size);
            m_decoder.emplace([into](const char *data, qsizetype length) { into->appendText(data, length); });
            m_chunk.resize(kTransferChunk);
        } else if (m_size > 0) {
            m_bytes.reserve(m_size);
        }
    }

    // Reads the next chunk: its size, below kTransferChunk at the end of the
    // file, or -1 when the file cannot be read.
    qint64 next()
    {
        if (m_offset > EditText::kMaxTextBytes) {
            m_tooLarge = true;
            return -1;
        }
        if (!m_decoder)
            return nextBytes();
        const qint64 got = readChunk(m_file, m_chunk.data(), wanted());
        if (got > 0 && !m_decoder->feed(m_chunk.constData(), got)) {
            m_decoder.reset();
            if (!readAgain(m_offset + got))
                return -1;
        }
        if (got > 0)
            m_offset += got;
        return got;
    }

    // After the last chunk: the text decoded into out, or (given a control)
    // into the control; false when the file cannot be read.
    bool finish(DecodedText *out)
    {
        if (m_offset > EditText::kMaxTextBytes) {
            m_tooLarge = true;
            return false;
        }
        if (m_decoder) {
            if (m_decoder->finish()) {
                m_into->endText();
                *out = m_decoder->result();
                return true;
            }
            // A character cut off by the end of the file.
            if (!readAgain(m_offset))
                return false;
        }
        *out = decodeFileText(std::move(m_bytes));
        // Read in a legacy set, the text may take more bytes than the file.
        if (out->text.size() > EditText::kMaxTextBytes) {
            m_tooLarge = true;
            *out = DecodedText();
            return false;
        }
        if (m_into) {
            m_into->setText(out->text);
            out->text = QByteArray();
        }
        return true;
    }

    // Whether the text is more than a document holds.
    [[nodiscard]] bool tooLarge() const { return m_tooLarge; }

private:
    // A chunk, but nothing beyond the size the file had when it was opened:
    // a file that another program keeps writing would otherwise be read for
    // as long as it grows. What it is then is the file as opened, which its
    // stamp describes, so that the document's watch sees the change. A size
    // of 0 tells nothing (files of the kernel's say so): those are read to
    // their end.
    [[nodiscard]] qint64 wanted() const
    {
        return m_size > 0 ? std::clamp<qint64>(m_size - m_offset, 0, kTransferChunk) : kTransferChunk;
    }

    qint64 nextBytes()
    {
        const qsizetype before = m_bytes.size();
        m_bytes.resize(before + kTransferChunk);
        const qint64 got = readChunk(m_file, m_bytes.data() + before, wanted());
        m_bytes.resize(before + std::max<qint64>(got, 0));
        if (got > 0)
            m_offset += got;
        return got;
    }

    // Once the text turns out not to be UTF-8: the control emptied, and the
    // bytes given to it read again, to be decoded with the rest.
    bool readAgain(qint64 bytes)
    {
        m_into->setText(QByteArray());
        QByteArray again;
        again.reserve(std::max(m_size, bytes));
        again.resize(bytes);
        if (!m_file.seek(0) || readChunk(m_file, again.data(), bytes) != bytes)
            return false;
        m_bytes = std::move(again);
        return true;
    }

    QFile &m_file;
    const qint64 m_size;
    EditControl *m_into;
    std::optional<Utf8ChunkDecoder> m_decoder;
    QByteArray m_chunk;
    QByteArray m_bytes;
    qint64 m_offset = 0; // the bytes read
    bool m_tooLarge = false;
};

// Why a file's text is not in a document, when it is more than one holds.
QString tooLargeText(const QString &fileName)
{
    return QObject::tr(" %1 is too large: a document holds at most 2 GB.").arg(fileName);
}

// Part of a file is not the file: a later save would write it over the whole.
// The status line says why, when there is more to say than the box.
FileResult failedRead(APPDATA &app, QWidget *owner, Errors errors, EditControl *into,
                      const QString &why = QString())
{
    if (into) {
        into->setText(QByteArray());
        into->resetUndo();
        into->setChanged(false);
    }
    if (why.isEmpty())
        app.shell->showProgress(QString());
    else
        app.shell->showStatus(why, 50);
    if (errors == Errors::Shown)
        errorBox(app, owner, QStringLiteral("Couldn't open file for reading."));
    return FileCannotOpen;
}

// Reads the file in chunks with a progress text for each (TextReader). Given
// an edit control, the text is then in the control, not in out.
FileResult readFileText(APPDATA &app, const QString &fileName, QWidget *owner, Errors errors,
                        DecodedText *out, FileStamp *stamp = nullptr, EditControl *into = nullptr)
{
    QFile file;
    struct stat status {};
    if (!openRegularFile(file, fileName, &status)) {
        if (errors == Errors::Shown)
            errorBox(app, owner, QStringLiteral("Couldn't open file for reading."));
        return FileCannotOpen;
    }
    if (status.st_size > EditText::kMaxTextBytes)
        return failedRead(app, owner, errors, nullptr, tooLargeText(fileName));
    if (stamp)
        *stamp = FileStamp::fromStatus(status);
    TextReader reader(file, into);
    QString progress = loadingText(0);
    for (;;) {
        const qint64 got = reader.next();
        if (got < 0)
            return failedRead(app, owner, errors, into,
                              reader.tooLarge() ? tooLargeText(fileName) : QString());
        progress = loadingText(got);
        app.shell->showProgress(progress);
        if (got < kTransferChunk)
            break;
    }
    app.shell->showProgress(progress + QStringLiteral(" Done!"));
    if (!reader.finish(out))
        return failedRead(app, owner, errors, into, reader.tooLarge() ? tooLargeText(fileName) : QString());
    return FileDone;
}

// What a save is to do beyond writing the bytes.
struct SaveRequest {
    QWidget *owner = nullptr;
    Overwrite overwrite = Overwrite::Silently;
    Errors errors = Errors::Quiet;
    bool chunkProgress = false;        // a status text per chunk, else " Done!" alone
    const FileStamp *loaded = nullptr; // the file as the document knows it, to notice changes
    // Receives the saved file's stamp; after a failure, that of the new text
    // when it took the file's place all the same (invalid when it did not).
    FileStamp *written = nullptr;
};

// The question before a file changed by another program is replaced. Asked
// even when errors are not shown: like the overwrite question it is a
// question, not an error report.
bool changedFileMayBeReplaced(APPDATA &app, const SaveRequest &request)
{
    const auto answer = app.prompts->messageBox(
        request.owner,
        QStringLiteral("The file has been changed by another program since it was loaded.  Overwrite?"),
        QStringLiteral("Warning"), Prompts::Buttons::YesNo, Prompts::Icon::Warning);
    return answer == Prompts::Answer::Yes;
}

// Asks before replacing a file that is not the one the document was loaded
// from or last saved to.
bool changedElsewhereMayBeReplaced(APPDATA &app, const SafeFileWriter &file, const SaveRequest &request)
{
    if (!request.loaded || !request.loaded->valid || !file.existed() ||
        file.existingStamp() == *request.loaded)
        return true;
    return changedFileMayBeReplaced(app, request);
}

// Asks before replacing a file that another program wrote after the save
// looked at it: while a question waited for an answer, or while the new text
// was being written beside it.
bool changedMeanwhileMayBeReplaced(APPDATA &app, const SafeFileWriter &file, const SaveRequest &request)
{
    return !file.changedSinceOpened() || changedFileMayBeReplaced(app, request);
}

// The one way bytes reach a file: every failed write, flush or sync is seen,
// and then the old file stays as it was.
FileResult saveBytes(APPDATA &app, const QString &fileName, const QByteArray &bytes,
                     const SaveRequest &request)
{
    SafeFileWriter file(fileName);
    if (!file.open(bytes.size())) {
        if (request.errors == Errors::Shown)
            errorBox(app, request.owner, QStringLiteral("Couldn't open file for writing!"));
        return FileCannotOpen;
    }
    if (request.overwrite == Overwrite::AfterAsking && file.existed()) {
        const auto answer = app.prompts->messageBox(request.owner, QStringLiteral("File exists.  Overwrite?"),
                                                    QStringLiteral("Warning"), Prompts::Buttons::YesNo,
                                                    Prompts::Icon::Warning);
        if (answer != Prompts::Answer::Yes)
            return FileOverwriteDeclined;
    } else if (!changedElsewhereMayBeReplaced(app, file, request)) {
        return FileOverwriteDeclined;
    }
    if (file.writesInPlace() && !changedMeanwhileMayBeReplaced(app, file, request))
        return FileOverwriteDeclined;
    qsizetype offset = 0;
    QString progress;
    qsizetype chunk = 0;
    bool written = true;
    do {
        chunk = std::min<qsizetype>(kTransferChunk, bytes.size() - offset);
        written = file.write(bytes.constData() + offset, chunk);
        offset += chunk;
        progress = savingText(chunk);
        if (written && request.chunkProgress)
            app.shell->showProgress(progress);
    } while (written && chunk == kTransferChunk);
    if (written && !file.writesInPlace() && !changedMeanwhileMayBeReplaced(app, file, request)) {
        // The chunks' progress would read as a save still under way.
        app.shell->showProgress(QString());
        return FileOverwriteDeclined;
    }
    if (!written || !file.commit()) {
        if (request.written)
            *request.written = file.writtenStamp();
        if (request.errors == Errors::Shown)
            errorBox(app, request.owner, QStringLiteral("Couldn't write to file!"));
        // Not the last chunk's progress: that would read as a save still under way.
        app.shell->showStatus(QObject::tr(" Couldn't save %1!").arg(fileName), 50);
        return FileWriteFailed;
    }
    app.shell->showProgress(request.chunkProgress ? progress + QStringLiteral(" Done!")
                                                  : QStringLiteral(" Done!"));
    if (request.written)
        *request.written = file.writtenStamp();
    return FileDone;
}

// Replaces the progress text when the file was read in a set other than
// UTF-8 or mixes line-break styles: that matters more than its size.
void reportLoad(APPDATA &app, const DecodedText &decoded, bool lineEnds)
{
    const QString notice = loadNotice(decoded, lineEnds);
    if (!notice.isEmpty())
        app.shell->showProgress(notice);
}

bool isDocumentFile(const RINGFILE *doc, const QString &fileName)
{
    return !doc->fileName.isEmpty() && QFileInfo(fileName).absoluteFilePath() == doc->fileName;
}

} // namespace

void setFileReadCall(FileReadCall call)
{
    g_readCall = call;
}

FileResult saveText(APPDATA &app, RINGFILE *doc, const QString &fileName, QWidget *owner, Overwrite overwrite,
                    Errors errors)
{
    SaveRequest request;
    request.owner = owner;
    request.overwrite = overwrite;
    request.errors = errors;
    request.chunkProgress = true;
    // Only the document's own file carries its stamp; a copy elsewhere leaves it alone.
    FileStamp written;
    const bool ownFile = isDocumentFile(doc, fileName);
    if (ownFile) {
        request.loaded = &doc->diskStamp;
        request.written = &written;
    }
    const FileResult result =
        saveBytes(app, fileName, encodeFileText(doc->hwndEdit->textView(), doc->format), request);
    // Also when only its directory's flush failed: the file is this save's, no other program's.
    if (ownFile && written.valid)
        doc->diskStamp = written;
    if (result == FileDone && ownFile)
        documentSaved(doc);
    return result;
}

FileResult saveAsciiText(Ring &ring, const QString &fileName, QWidget *owner, Overwrite overwrite,
                         Errors errors)
{
    APPDATA &app = ring.app();
    RINGFILE *doc = ring.current();
    QByteArray text = doc->hwndEdit->text();
    removeTags(text);
    SaveRequest request;
    request.owner = owner;
    request.overwrite = overwrite;
    request.errors = errors;
    // Written over the document's own file, the text without tags is no change
    // by another program, to be read back over the markup.
    FileStamp written;
    const bool ownFile = isDocumentFile(doc, fileName);
    if (ownFile)
        request.written = &written;
    const FileResult result = saveBytes(app, fileName, encodeFileText(text, doc->format), request);
    // Also when only its directory's flush failed: the text without tags is in the file all the same.
    if (ownFile && written.valid) {
        doc->diskStamp = written;
        // The markup is in no file now: the document counts as changed, so
        // that closing it asks first, and its journal holds the whole text.
        doc->hwndEdit->setChanged(true);
        if (doc->journal)
            doc->journal->writeWhole();
    }
    return result;
}

FileResult insertFile(APPDATA &app, RINGFILE *doc, const QString &fileName, QWidget *owner, Errors errors)
{
    DecodedText decoded;
    const FileResult result = readFileText(app, fileName, owner, errors, &decoded);
    if (result != FileDone)
        return result;
    EditControl *edit = doc->hwndEdit;
    if (edit->bytePos(edit->textLength()) + decoded.text.size() > EditText::kMaxTextBytes)
        return failedRead(app, owner, errors, nullptr, tooLargeText(fileName));
    // The inserted text is saved in the document's own format.
    reportLoad(app, decoded, false);
    edit->disableRefresh();
    int position = edit->selection(EditControl::CursorSel);
    edit->importText(&position, decoded.text);
    edit->enableRefresh();
    return FileDone;
}

FileResult loadDocument(Ring &ring, RINGFILE *doc, const QString &fileName, QWidget *owner, Errors errors)
{
    APPDATA &app = ring.app();
    DecodedText decoded;
    FileStamp stamp;
    EditControl *edit = doc->hwndEdit;
    edit->disableRefresh();
    const FileResult result = readFileText(app, fileName, owner, errors, &decoded, &stamp, edit);
    if (result != FileDone) {
        edit->enableRefresh();
        return result;
    }
    reportLoad(app, decoded, true);
    edit->setSelection(0, 0);
    edit->resetUndo();
    edit->setChanged(false);
    edit->enableRefresh();
    doc->format = decoded.format;
    doc->diskStamp = stamp;
    const QString absolute = QFileInfo(fileName).absoluteFilePath();
    // Read again from its own file, a copy keeps its number: a new one would
    // rename it in the title bar and the ring list.
    const bool named = doc->fileName != absolute;
    doc->fileName = absolute;
    documentLoaded(doc);
    followDocumentFiles(ring);
    if (named)
        assignCopyNumber(ring, doc);
    buildTitle(doc);
    if (doc == ring.current())
        app.shell->setTitleText(doc->title);
    return FileDone;
}

FileResult writeIfUnchanged(const QString &fileName, const QByteArray &bytes, const FileStamp &expected,
                            FileStamp *written, QByteArray *unsyncedDirectory)
{
    SafeFileWriter file(fileName);
    if (!file.open(bytes.size()))
        return FileCannotOpen;
    if (!file.existed() || file.existingStamp() != expected)
        return FileOverwriteDeclined;
    if (unsyncedDirectory)
        file.leaveDirectorySync();
    if (!file.write(bytes.constData(), bytes.size()))
        return FileWriteFailed;
    // Written beside it, the file may have been changed meanwhile; in place, the open looked last.
    if (!file.writesInPlace() && file.changedSinceOpened())
        return FileOverwriteDeclined;
    if (!file.commit())
        return FileWriteFailed;
    if (written)
        *written = file.writtenStamp();
    if (unsyncedDirectory)
        *unsyncedDirectory = file.directory();
    return FileDone;
}
