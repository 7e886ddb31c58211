// A real main window with the real page engine, headless, on a small site in a temporary
// directory: a.htm, sub/b.htm and images/dot.gif. The current directory is the site's while
// the fixture lives. Only the tests of the viewer include it: it needs the engine.
#pragma once

#include "core/menu.h"
#include "support/editorfixture.h"
#include "testmode/web/webviewer.h"

#include <QSize>
#include <QWebEnginePage>
#include <QtTest>

#include <memory>

// The engine starts a renderer process for each new page: generous, never a fixed sleep.
constexpr int kEngineTimeout = 30000;

struct WebWindowFixture : EditorFixture {
    QString savedDir = QDir::currentPath();
    QSize windowSize;

    WebWindowFixture(const QByteArray &pageA, const QByteArray &pageB, QSize size) : windowSize(size)
    {
        QDir(files.path()).mkpath(QStringLiteral("sub"));
        QDir(files.path()).mkpath(QStringLiteral("images"));
        QFile::copy(QStringLiteral(VELLIX_FIXTURES "/testmode/images/dot.gif"),
                    filePath(QStringLiteral("images/dot.gif")));
        writeFile(QStringLiteral("a.htm"), pageA);
        writeFile(QStringLiteral("sub/b.htm"), pageB);
        QDir::setCurrent(files.path());
        startWith({});
    }
    ~WebWindowFixture() { QDir::setCurrent(savedDir); }

    void startWith(const QStringList &arguments)
    {
        start(arguments);
        window->setViewerLibrary(WebViewer::library());
        // The countdowns are compared tick by tick: only ticks() counts them down.
        window->stopTimer();
        window->resize(windowSize);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    [[nodiscard]] QString path(const QString &name) const { return QDir::cleanPath(filePath(name)); }
    Menu *menu() { return app().hwndMenu; }

    // Whether the renderer process ends (or is a zombie) within the engine's time.
    static bool rendererEnds(qint64 pid)
    {
        return QTest::qWaitFor(
            [pid] {
                const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
                return stat.isEmpty() || stat.contains(") Z ");
            },
            kEngineTimeout);
    }

    // What a script gives in the page, as the page's own scripts see it.
    static QVariant evaluate(QWebEnginePage *page, const QString &script)
    {
        auto answer = std::make_shared<std::pair<QVariant, bool>>(QVariant(), false);
        page->runJavaScript(script, [answer](const QVariant &value) { *answer = {value, true}; });
        if (!QTest::qWaitFor([answer] { return answer->second; }, kEngineTimeout))
            qWarning("No answer from the page to: %s", qPrintable(script));
        return answer->first;
    }
};
