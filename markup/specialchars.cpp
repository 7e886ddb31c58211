/*
 * Builds the character window on the first show and reuses it afterwards. The tables have to be
 * set before that, because the window keeps the pointer it is given then.
 */
#include "markup/specialchars.h"

#include "core/appdata.h"
#include "markup/chartables.h"
#include "markup/editcommands.h"
#include "markup/specialcharsdialog.h"

SpecialChars::SpecialChars() = default;
SpecialChars::~SpecialChars() = default;

SpecialCharsDialog *SpecialChars::dialog() const
{
    return m_dialog;
}

std::unique_ptr<CHARTABLES> SpecialChars::setTables(std::unique_ptr<CHARTABLES> tables)
{
    std::swap(m_tables, tables);
    return tables;
}

void SpecialChars::show(const APPDATA &app, const CurrentEdit &currentEdit)
{
    // A QPointer reads null again once the parent has deleted the window.
    if (!m_dialog) {
        // The callback keeps the address of app, which must outlive the window, and asks for the
        // current document at each pick.
        const APPDATA *a = &app;
        m_dialog = new SpecialCharsDialog(
            m_tables.get(),
            [a, currentEdit](const QString &text) { insertPickedText(*a, currentEdit(), text); }, app.client);
    }
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
    m_dialog->setFocus();
}
