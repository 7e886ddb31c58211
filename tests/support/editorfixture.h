// A real main window, headless, with its settings in a temporary directory and
// its questions answered from a script.
#pragma once

#include "app/mainwindow.h"
#include "core/scriptedprompts.h"
#include "core/settingspaths.h"
#include "markup/editcontrol.h"
#include "ring/ringfile.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <memory>

struct EditorFixture {
    QTemporaryDir settings;
    QTemporaryDir files;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;

    explicit EditorFixture(const QStringList &arguments = {})
    {
        SettingsPaths::setSettingsDirOverride(settings.path());
        start(arguments);
    }

    ~EditorFixture()
    {
        window.reset();
        SettingsPaths::setSettingsDirOverride(QString());
    }

    void start(const QStringList &arguments = {})
    {
        window.reset();
        window = std::make_unique<MainWindow>(arguments, &prompts);
    }

    APPDATA &app() { return window->app(); }
    EditControl *edit() { return window->app().current->hwndEdit; }
    QString filePath(const QString &name) const { return QDir(files.path()).filePath(name); }

    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString status() const { return window->app().hwndStatus->text(); }
};
