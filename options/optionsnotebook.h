// "Other Options": a modal dialog with a six-page notebook over the options
// block. Every change is in force at once; OK and Esc both only close it.
#pragma once

#include "options/notebookhooks.h"

#include <QDialog>

#include <memory>

namespace Ui {
class OptionsNotebook;
}
class QTabWidget;
struct APPDATA;
struct OPTIONS;

class OptionsNotebook : public QDialog {
    Q_OBJECT

public:
    OptionsNotebook(OPTIONS &options, NotebookHooks hooks, QWidget *parent = nullptr);
    ~OptionsNotebook() override;

    [[nodiscard]] QTabWidget *notebook() const;
    // The status text of the page shown ("Page n of 6").
    [[nodiscard]] QString statusText() const;

    // Every way of closing passes here: the close hook runs once.
    void done(int result) override;

private:
    void showStatus(int page);

    std::unique_ptr<Ui::OptionsNotebook> m_ui;
    NotebookHooks m_hooks;
    bool m_closed = false;
};

// CmdOptionsOther.
void runOptionsNotebook(APPDATA &app, const NotebookHooks &hooks);
