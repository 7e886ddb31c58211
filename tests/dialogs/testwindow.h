// A headless main window whose questions a script answers, for the dialog tests.
#pragma once

#include "app/mainwindow.h"
#include "core/settingspaths.h"
#include "editor/editcontrol.h"
#include "ring/ringfile.h"
#include "support/scriptedprompts.h"

#include <QDialog>
#include <QLabel>
#include <QTemporaryDir>

#include <memory>

struct TestWindow {
    TestWindow()
    {
        SettingsPaths::setSettingsDirOverride(settings.path());
        window = std::make_unique<MainWindow>(QStringList(), &prompts);
    }

    APPDATA &app() { return window->app(); }
    Ring &ring() { return window->ring(); }
    EditControl *edit() { return ring().current()->hwndEdit; }
    QString status() { return window->statusText(); }

    // The document's text with the given selection.
    void setText(const QByteArray &text, int anchor, int cursor)
    {
        edit()->setText(text);
        edit()->setSelection(anchor, cursor);
    }
    int cursor() { return edit()->selection(EditControl::CursorSel); }
    int anchor() { return edit()->selection(EditControl::AnchorSel); }

    QTemporaryDir settings;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
};

// A control of a dialog by its object name; a missing one ends the test program.
template <typename T> T *control(QDialog *dialog, const char *name)
{
    T *widget = dialog->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("%s has no control %s", qPrintable(dialog->objectName()), name);
    return widget;
}
