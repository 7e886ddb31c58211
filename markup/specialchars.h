// The character tables of CHARS.INI and the Special Characters window that
// shows them: the tables read once at start, the window made when first asked
// for and kept (hidden) until the main window goes.
#pragma once

#include "markup/currentedit.h"

#include <QPointer>

#include <memory>

class SpecialCharsDialog;
struct APPDATA;
struct CHARTABLES;

class SpecialChars {
public:
    SpecialChars();
    ~SpecialChars();

    // Null when CHARS.INI could not be read.
    [[nodiscard]] const CHARTABLES *tables() const { return m_tables.get(); }
    // Takes tables in place of the ones there were, which it returns.
    std::unique_ptr<CHARTABLES> setTables(std::unique_ptr<CHARTABLES> tables);
    // The window, or null before it was first shown.
    [[nodiscard]] SpecialCharsDialog *dialog() const;
    // Shows the window, owned by app.client; a pick goes into currentEdit's document.
    void show(const APPDATA &app, const CurrentEdit &currentEdit);

    SpecialChars(const SpecialChars &) = delete;
    SpecialChars &operator=(const SpecialChars &) = delete;

private:
    std::unique_ptr<CHARTABLES> m_tables;
    QPointer<SpecialCharsDialog> m_dialog;
};
