// The shell services the ring and file code ask for, recorded instead of shown:
// for tests where a whole main window is not what they test.
#pragma once

#include "core/shell.h"
#include "editor/editcontrol.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class FakeShell : public Shell {
public:
    void showStatus(const QString &text, int ticks) override
    {
        statusLine = text;
        statusTicks = ticks;
    }
    void showProgress(const QString &text) override
    {
        statusLine = text;
        progressTexts << text;
    }
    QString statusText() const override { return statusLine; }
    void setTitleText(const QString &text) override { title = text; }
    void relayout() override { ++relayouts; }
    QWidget *documentArea() const override { return &m_area; }
    void adoptEditControl(QWidget *edit) override { adopted << edit; }
    void enableRingNavigation(bool on) override { ringNavigation = on; }
    void endProgram() override { ++endings; }
    // The door of macros and of the ring's code to the dispatcher: the test
    // says where it leads (runCommand).
    void command(int id) override
    {
        if (runCommand)
            runCommand(id);
    }

    QString statusLine;        // what the status line shows
    QStringList progressTexts; // every progress text, in order
    int statusTicks = 0;
    QString title;
    int relayouts = 0;
    QList<QWidget *> adopted;
    bool ringNavigation = false;
    int endings = 0;
    std::function<void(int)> runCommand;

private:
    mutable QWidget m_area; // the parent of the documents' edit controls
};
