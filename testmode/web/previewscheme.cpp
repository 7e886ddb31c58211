/*
 * Answers the page engine's requests under a scheme of its own: the document set by setPage()
 * comes from memory, other paths come from disk. previewUrl() gives a path its address in the
 * scheme, and localUrl() turns such an address back into a file: URL.
 */
#include "testmode/web/previewscheme.h"

#include "core/regularfile.h"

#include <QBuffer>
#include <QFile>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

const QByteArray kPreviewScheme = QByteArrayLiteral("vellix-preview");

void registerPreviewScheme()
{
    QWebEngineUrlScheme scheme(kPreviewScheme);
    // A path and no host, as file: has: relative URLs resolve against the page's folder.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Its pages may load local files, which pages from the web may not load from it.
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    // The engine takes new schemes only at program start, before the application object is
    // created.
    QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl previewUrl(const QString &path)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(kPreviewScheme));
    // Decoded mode takes the path literally: the "%" of "100%.htm" is stored as "%25", and
    // localUrl() gets the same name back.
    url.setPath(path, QUrl::DecodedMode);
    return url;
}

QUrl localUrl(const QUrl &url)
{
    if (url.scheme() != QLatin1String(kPreviewScheme))
        return url;
    QUrl local = QUrl::fromLocalFile(url.path(QUrl::FullyDecoded));
    if (url.hasFragment())
        local.setFragment(url.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
    return local;
}

void PreviewSchemeHandler::setPage(const QString &path, const QByteArray &bytes,
                                   const QByteArray &contentType)
{
    m_path = path;
    m_bytes = bytes;
    m_contentType = contentType;
}

void PreviewSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    if (job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QString path = job->requestUrl().path(QUrl::FullyDecoded);
    // The path leaves out query and fragment, so "page.htm?x=1" is also answered from memory.
    if (path == m_path) {
        // As a child of the job the buffer lives as long as the request, and it holds its own
        // QByteArray, so a later setPage() does not change a reply under way.
        auto *buffer = new QBuffer(job);
        buffer->setData(m_bytes);
        buffer->open(QIODevice::ReadOnly);
        job->reply(m_contentType, buffer);
        return;
    }
    auto *file = new QFile(job);
    if (!openRegularFile(*file, path)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    static const QMimeDatabase mimeTypes;
    // The type goes by the file's name alone; an unknown ending gives "application/octet-stream".
    job->reply(mimeTypes.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1(), file);
}
