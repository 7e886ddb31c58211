// What the layers above give the options notebook: the process page and the
// writing of the process table, which belong to the external processes.
#pragma once

#include <functional>

class QWidget;

struct NotebookHooks {
    // Makes the "Ext. Procs" page; empty: the notebook's stand-in page (the
    // two output check boxes and an empty list).
    std::function<QWidget *(QWidget *parent)> procsPage;
    // Runs when the notebook closes, with OK or Esc alike: writes PROCS.INI.
    std::function<void()> onClose;
};
