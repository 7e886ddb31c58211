// The live preview's page on Qt WebEngine, with a profile of its own that serves the page from
// memory (previewscheme.h). It never takes the keyboard: the text keeps it while the page
// loads, updates and is clicked.
#pragma once

#include "testmode/previewview.h"

#include <QTimer>

class PreviewSchemeHandler;
class PreviewWebPage;
class QWebEngineLoadingInfo;
class QWebEngineProfile;
class QWebEngineView;

class WebPreview : public PreviewView {
    Q_OBJECT

public:
    explicit WebPreview(QWidget *parent = nullptr);
    ~WebPreview() override;

    void showPage(const PreviewPage &page, const QString &fragment) override;
    void showFile(const QUrl &url) override;
    void setDisplaySettings(const DisplaySettings &settings) override;
    void outlineElement(int offset, bool reveal) override;

    // For the tests: the engine's page.
    [[nodiscard]] QWebEngineView *engineView() const { return m_view; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // How long a load goes before its page is asked whether it still answers, and how long
    // the answer may take.
    static constexpr int kHungMs = 2000;

    void renewPage();
    void load(const QUrl &url);
    void startedLoading(const QUrl &url);
    void report(bool ok);
    void checkForHang();
    void onLoadingChanged(const QWebEngineLoadingInfo &info);

    QWebEngineProfile *m_profile;
    PreviewSchemeHandler *m_handler;
    QWebEngineView *m_view;
    PreviewWebPage *m_page = nullptr;
    DisplaySettings m_settings;
    bool m_settingsApplied = false;
    // The path of the document's page shown last; empty while a followed file shows.
    QString m_pagePath;
    // The page last asked for, and the number its painted report must carry.
    QUrl m_requested;
    quint64 m_serial = 0;
    bool m_reported = true;
    bool m_retried = false;
    QTimer m_hangCheck;
};
