// A real main window, headless, with its settings and its state directory in a
// temporary directory and its questions answered from a script.
#pragma once

#include "app/mainwindow.h"
#include "core/settingspaths.h"
#include "editor/editcontrol.h"
#include "ring/ringfile.h"
#include "support/filefixture.h"
#include "support/scriptedprompts.h"

#include <QLabel>
#include <QTemporaryDir>

#include <memory>

struct EditorFixture : FileFixture {
    QTemporaryDir settings;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;

    QByteArray savedStateHome = qgetenv("XDG_STATE_HOME");

    explicit EditorFixture(const QStringList &arguments = {})
    {
        SettingsPaths::setSettingsDirOverride(settings.path());
        qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome()));
        start(arguments);
    }

    ~EditorFixture()
    {
        window.reset();
        SettingsPaths::setSettingsDirOverride(QString());
        qputenv("XDG_STATE_HOME", savedStateHome);
    }

    QString stateHome() const { return settings.path() + QStringLiteral("/state"); }

    void start(const QStringList &arguments = {})
    {
        window.reset();
        window = std::make_unique<MainWindow>(arguments, &prompts);
    }

    APPDATA &app() { return window->app(); }
    Ring &ring() { return window->ring(); }

    // Puts the editor in test mode with a switch hook that stands in for test
    // mode's own (these tests load no viewer): leaving it records the number of
    // the document then current. Test mode's own hook sees no viewer and does nothing.
    void enterStandInTestMode(QList<int> &currentWhenLeaving)
    {
        APPDATA *a = &app();
        Ring *r = &ring();
        QObject::connect(r, &Ring::aboutToSwitch, r, [a, r, &currentWhenLeaving] {
            if (a->testMode != 1)
                return;
            currentWhenLeaving << r->current()->number;
            a->testMode = 0;
        });
        a->testMode = 1;
    }
    EditControl *edit() { return window->ring().current()->hwndEdit; }
    QString status() const { return window->statusText(); }
};
