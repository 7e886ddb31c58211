// What the layers below the main window ask of it. The main window implements
// it; tests of the ring and file code put a small fake in its place.
#pragma once

class QString;
class QWidget;

class Shell {
public:
    virtual ~Shell() = default;

    // A status text that the timer clears after ticks tenths of a second (0: never).
    virtual void showStatus(const QString &text, int ticks) = 0;
    // A progress text: written without touching the running countdown.
    virtual void showProgress(const QString &text) = 0;
    // What the status line shows now.
    [[nodiscard]] virtual QString statusText() const = 0;
    virtual void setTitleText(const QString &title) = 0;
    // Lays the client area out again after the current document or the mode changed.
    virtual void relayout() = 0;
    // Where the documents' edit controls live.
    [[nodiscard]] virtual QWidget *documentArea() const = 0;
    // Takes a new document's edit control into the document area.
    virtual void adoptEditControl(QWidget *edit) = 0;
    // Ring Left and Ring Right (and the ring buttons) on or off.
    virtual void enableRingNavigation(bool on) = 0;
    // The last document is closing: keeps the settings the options ask to
    // keep, then ends the program.
    virtual void endProgram() = 0;
    // Runs a command as the menu does.
    virtual void command(int id) = 0;
};
