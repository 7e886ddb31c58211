// The viewer's page: it follows no link by itself, but reports each one the user activates,
// and each place a form or a script of the page would take it.
#pragma once

#include <QWebEnginePage>

class ViewerPage : public QWebEnginePage {
    Q_OBJECT

public:
    explicit ViewerPage(QObject *parent = nullptr);

signals:
    void linkActivated(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceId) override;

private:
    void watchLinksWithinDocument();

    // Begins the messages of our own script; page scripts cannot read it.
    QString m_linkMessage;
};
