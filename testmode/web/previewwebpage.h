// The live preview's page in the engine. A script of our own, in a world the page's scripts
// cannot reach, outlines an element over the page, turns a Ctrl+click into the element's offset
// in the text, and says when a page has been painted. The page follows no link by itself and
// its main frame goes nowhere but where the preview sends it.
#pragma once

#include <QUrl>
#include <QWebEnginePage>

class PreviewWebPage : public QWebEnginePage {
    Q_OBJECT

public:
    PreviewWebPage(QWebEngineProfile *profile, QObject *parent = nullptr);

    // Where the preview's next load of its own goes; other navigations are refused.
    void expect(const QUrl &url) { m_expected = url; }
    // painted(serial) follows once the page shown has been painted.
    void askPainted(quint64 serial);
    void outline(int offset, bool reveal);

signals:
    void linkActivated(const QUrl &url);
    void elementClicked(int offset);
    void painted(quint64 serial);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceId) override;

private:
    void addPageScript();

    // Begins the messages of our own script; page scripts cannot read it.
    QString m_message;
    QUrl m_expected;
};
