#include "ring/fileio.h"

#include "app/appdata.h"
#include "app/mainwindow.h"
#include "app/prompts.h"
#include "markup/editcontrol.h"
#include "markup/removetags.h"
#include "ring/filecodec.h"
#include "ring/ring.h"
#include "ring/ringfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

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

// Opens the file for an atomic replace. The old file stays untouched until
// commit(), so a failed save never leaves a half-written file behind.
int openForWriting(APPDATA &app, QSaveFile &file, QWidget *owner, bool confirmOverwrite, bool showErrors)
{
    if (QFileInfo(file.fileName()).isDir() || !file.open(QIODevice::WriteOnly)) {
        if (showErrors)
            errorBox(app, owner, QStringLiteral("Couldn't open file for writing!"));
        return FileCannotOpen;
    }
    if (confirmOverwrite && QFileInfo::exists(file.fileName())) {
        const auto answer =
            app.prompts->messageBox(owner, QStringLiteral("File exists.  Overwrite?"), QStringLiteral("Warning"),
                                    Prompts::Buttons::YesNo, Prompts::Icon::Warning);
        if (answer != Prompts::Answer::Yes) {
            file.cancelWriting();
            return FileOverwriteDeclined;
        }
    }
    return FileDone;
}

int readFileText(APPDATA &app, const QString &fileName, QWidget *owner, bool showErrors, DecodedText *out)
{
    QFile file(fileName);
    if (QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly)) {
        if (showErrors)
            errorBox(app, owner, QStringLiteral("Couldn't open file for reading."));
        return FileCannotOpen;
    }
    QByteArray bytes;
    const qint64 size = file.size();
    if (size > 0)
        bytes.reserve(size);
    QString progress = loadingText(0);
    for (;;) {
        const qsizetype before = bytes.size();
        bytes.resize(before + kTransferChunk);
        const qint64 got = file.read(bytes.data() + before, kTransferChunk);
        bytes.resize(before + std::max<qint64>(got, 0));
        if (got < 0)
            break;
        progress = loadingText(got);
        app.client->showProgress(progress);
        if (got < kTransferChunk)
            break;
    }
    app.client->showProgress(progress + QStringLiteral(" Done!"));
    *out = decodeFileText(std::move(bytes));
    return FileDone;
}

int writeInChunks(APPDATA &app, QSaveFile &file, const QByteArray &bytes, QWidget *owner, bool showErrors)
{
    qsizetype offset = 0;
    QString progress;
    qsizetype chunk = 0;
    do {
        chunk = std::min<qsizetype>(kTransferChunk, bytes.size() - offset);
        if (file.write(bytes.constData() + offset, chunk) != chunk) {
            file.cancelWriting();
            if (showErrors)
                errorBox(app, owner, QStringLiteral("Couldn't write to file!"));
            return FileWriteFailed;
        }
        offset += chunk;
        progress = savingText(chunk);
        app.client->showProgress(progress);
    } while (chunk == kTransferChunk);
    app.client->showProgress(progress + QStringLiteral(" Done!"));
    if (!file.commit()) {
        if (showErrors)
            errorBox(app, owner, QStringLiteral("Couldn't write to file!"));
        return FileWriteFailed;
    }
    return FileDone;
}

} // namespace

int saveText(APPDATA &app, RINGFILE *doc, const QString &fileName, QWidget *owner, bool confirmOverwrite,
             bool showErrors)
{
    QSaveFile file(fileName);
    const int opened = openForWriting(app, file, owner, confirmOverwrite, showErrors);
    if (opened != FileDone)
        return opened;
    const QByteArray bytes = encodeFileText(doc->hwndEdit->textView(), doc->format);
    return writeInChunks(app, file, bytes, owner, showErrors);
}

int saveAsciiText(APPDATA &app, const QString &fileName, QWidget *owner, bool confirmOverwrite, bool showErrors)
{
    RINGFILE *doc = app.current;
    QSaveFile file(fileName);
    const int opened = openForWriting(app, file, owner, confirmOverwrite, showErrors);
    if (opened != FileDone)
        return opened;
    QByteArray text = doc->hwndEdit->text();
    removeTags(text);
    const QByteArray bytes = encodeFileText(text, doc->format);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        return FileWriteFailed;
    }
    app.client->showProgress(QStringLiteral(" Done!"));
    return FileDone;
}

int insertFile(APPDATA &app, RINGFILE *doc, const QString &fileName, QWidget *owner, bool showErrors)
{
    DecodedText decoded;
    const int result = readFileText(app, fileName, owner, showErrors, &decoded);
    if (result != FileDone)
        return result;
    EditControl *edit = doc->hwndEdit;
    edit->disableRefresh();
    int position = edit->selection(EditControl::CursorSel);
    edit->importText(&position, decoded.text);
    edit->enableRefresh();
    return FileDone;
}

int loadDocument(APPDATA &app, RINGFILE *doc, const QString &fileName, QWidget *owner, bool showErrors)
{
    DecodedText decoded;
    const int result = readFileText(app, fileName, owner, showErrors, &decoded);
    if (result != FileDone)
        return result;
    EditControl *edit = doc->hwndEdit;
    edit->disableRefresh();
    edit->setText(decoded.text);
    edit->setSelection(0, 0);
    edit->resetUndo();
    edit->setChanged(false);
    edit->enableRefresh();
    doc->format = decoded.format;
    doc->fileName = QFileInfo(fileName).absoluteFilePath();
    assignCopyNumber(app, doc);
    buildTitle(doc);
    if (doc == app.current)
        app.client->setTitleText(doc->title);
    return FileDone;
}
