// The URLs the live preview serves its pages by: "vellix-preview:" and a local file's absolute
// path. The page shown comes from memory; any other URL of the scheme is the file at its path,
// so that a page's relative links, images, style sheets and scripts are its folder's files.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

extern const QByteArray kPreviewScheme;

// Before the application object is made, like the rest of the engine's settings.
void registerPreviewScheme();

QUrl previewUrl(const QString &path);
// The file: URL of a URL of the scheme, with its fragment; any other URL as it is.
QUrl localUrl(const QUrl &url);

class PreviewSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT

public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    // What the URL of path serves from now on.
    void setPage(const QString &path, const QByteArray &bytes, const QByteArray &contentType);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    QString m_path;
    QByteArray m_bytes;
    QByteArray m_contentType;
};
