// The editor a running macro works on: one record for the whole program,
// filled just before the interpreter starts a macro and emptied right after
// it returns. The macro functions find the editor through it.
#pragma once

class ProcessLauncher;
class QWidget;
class Ring;
class SpecialChars;

struct MACROCONTEXT {
    Ring *ring = nullptr;
    QWidget *mainWindow = nullptr;
    // Where SAY writes: the launcher's output window.
    const ProcessLauncher *launcher = nullptr;
    // The character tables hmCharsToTags uses.
    const SpecialChars *specialChars = nullptr;
};

// Empty outside a macro run. Read and written on the editor's thread only.
const MACROCONTEXT &macroContext();
void setMacroContext(const MACROCONTEXT &context);
