// The editor a running macro works on: one record for the whole program,
// filled just before the interpreter starts a macro and emptied right after
// it returns. The macro functions find the editor through it.
#pragma once

class QWidget;
struct APPDATA;

struct MACROCONTEXT {
    APPDATA *app = nullptr;
    QWidget *mainWindow = nullptr;
};

// Empty outside a macro run. Read and written on the editor's thread only.
const MACROCONTEXT &macroContext();
void setMacroContext(const MACROCONTEXT &context);
