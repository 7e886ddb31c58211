#include "testmode/linkfollowing.h"

#include "core/appdata.h"
#include "core/regularfile.h"
#include "core/shell.h"
#include "ring/ring.h"
#include "ring/ringfile.h"
#include "testmode/linktext.h"
#include "testmode/viewer.h"
#include "testmode/viewtempcopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

namespace {

// The most of a link the status line shows: the longest path and more, but not all of a link
// of megabytes (a data: URL), whose layout would hold the window up each time the pointer
// comes onto it.
constexpr qsizetype kShownLinkLength = 4096;

// The URL as the viewer was given it: a link into the untitled document's copy reads
// "file:VIEWTEMP.HTM", as that copy was loaded; any other as the engine reports it.
QString reportedUrl(const ViewTempCopy &copy, const QUrl &url)
{
    const RINGFILE *doc = copy.document();
    if (!doc || !doc->fileName.isEmpty() || !url.isLocalFile() || url.toLocalFile() != copy.path())
        return url.toString();
    QUrl asLoaded = copy.url();
    asLoaded.setFragment(url.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
    return asLoaded.toString();
}

bool isReadableFile(const QString &path)
{
    QFile file;
    return openRegularFile(file, path);
}

} // namespace

void showFromBuffer(ViewTempCopy &copy, Viewer &viewer, RINGFILE *doc, const QString &fragment,
                    const QUrl &reachedUrl)
{
    const QString directory =
        doc->fileName.isEmpty() ? QDir::currentPath() : QFileInfo(doc->fileName).absolutePath();
    if (!copy.write(doc, directory)) {
        // Nothing of ours to show: never a file of that name that the editor did not write.
        Viewer *reporter = &viewer;
        QTimer::singleShot(0, reporter, [reporter] { emit reporter->loadFinished(false); });
        return;
    }
    QUrl url = copy.url();
    if (!fragment.isEmpty())
        url.setFragment(fragment.mid(1));
    viewer.load(url);
    if (!reachedUrl.isEmpty())
        viewer.setReachedUrl(reachedUrl);
}

void showLinkUnderPointer(APPDATA &app, const ViewTempCopy &copy, const QString &lastViewedFile,
                          const QUrl &url)
{
    const QString reported = reportedUrl(copy, url);
    if (reported.size() < 2) {
        app.shell->showStatus(QString(), 0);
        app.linkStatusText.clear();
        return;
    }
    QString text = linkStatusText(reported, lastViewedFile);
    text.truncate(kShownLinkLength);
    if (text == app.linkStatusText)
        return;
    app.shell->showStatus(text, 0);
    app.linkStatusText = text;
}

void followLink(Ring &ring, ViewTempCopy &copy, Viewer &viewer, QString &lastViewedFile, const QUrl &url)
{
    APPDATA &app = ring.app();
    const QString reported = reportedUrl(copy, url);
    if (reported.isEmpty())
        return;
    if (!reported.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        app.shell->showStatus(QStringLiteral(" Vellix can only load local URL's."), 30);
        return;
    }
    const QString text = linkStatusText(reported, lastViewedFile);
    // A relative name ("file:VIEWTEMP.HTM") counts from the current directory, as the viewer's does.
    const QString name = linkFileName(text.mid(1));
    if (name.isEmpty()) {
        app.shell->showStatus(QStringLiteral(" The URL cannot be found!"), 30);
        return;
    }
    const QString file = QDir::cleanPath(QDir::current().absoluteFilePath(name));
    lastViewedFile = file;
    if (!isReadableFile(file)) {
        app.shell->showStatus(QStringLiteral(" The URL cannot be found!"), 30);
        return;
    }
    // The copy itself stands for the document it holds, the untitled one too.
    RINGFILE *doc = file == copy.path() ? copy.document() : findByFileName(ring, file);
    if (doc) {
        lastViewedFile = doc->fileName;
        showFromBuffer(copy, viewer, doc, linkFragment(text), url);
    } else {
        viewer.load(url);
        if (app.options.followLinks == 2)
            openInNewDocument(ring, file, app.client, Errors::Shown, NewDocument::Behind);
    }
    app.shell->showStatus(QString(), 0);
}
