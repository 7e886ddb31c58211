// The viewer on Qt WebEngine. prepareViewerEnvironment() must have run before the
// application object was made.
#pragma once

#include "testmode/viewer.h"
#include "testmode/viewerlibrary.h"

#include <memory>

class QWebEngineLoadingInfo;
class QWebEngineView;
class ViewerPage;

class WebViewer : public Viewer {
    Q_OBJECT

public:
    explicit WebViewer(QWidget *parent = nullptr);
    ~WebViewer() override;

    void load(const QUrl &url) override;
    void setReachedUrl(const QUrl &url) override;
    [[nodiscard]] QUrl reachedUrl() const override;
    [[nodiscard]] QString title() const override;

    void setDisplaySettings(const DisplaySettings &settings) override;
    [[nodiscard]] DisplaySettings displaySettings() const override;

    bool print(std::unique_ptr<QPrinter> printer) override;
    [[nodiscard]] bool isPrinting() const override;

    // The page engine's version: major in the high byte, minor in the low byte.
    static quint16 versionWord();
    static QString versionName();
    // Readies a window to hold viewers before it is first shown.
    static void prepareWindow(QWidget *window);
    // What the program hands test mode and the live preview: this viewer, the preview's page,
    // the engine's name and its version.
    static ViewerLibrary library();

private:
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void reportLoaded();
    void reportFailed();
    void onPrintFinished(bool ok);
    void keepScrollOnReload();

    QWebEngineView *m_view;
    ViewerPage *m_page;
    DisplaySettings m_settings;
    QUrl m_reachedUrl;
    QUrl m_fragmentTarget;
    QString m_title;
    quint64 m_reportSerial = 0;
    // A load asked for has not yet ended.
    bool m_loadPending = false;
    std::unique_ptr<QPrinter> m_printer;
    bool m_printing = false;
    // Expires with the viewer, so that late answers from the engine find it gone.
    std::shared_ptr<char> m_alive;
};
