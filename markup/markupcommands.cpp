#include "markup/markupcommands.h"

#include "app/appdata.h"
#include "app/commanddispatcher.h"
#include "app/mainwindow.h"
#include "markup/conversions.h"
#include "markup/editcontrol.h"
#include "markup/specialcharsdialog.h"
#include "markup/taginsertion.h"
#include "markup/tagtables.h"
#include "ring/ring.h"
#include "ring/ringfile.h"

using namespace TagTables;

namespace {

void wrap(APPDATA &app, const char *opening, const char *closing)
{
    if (EditControl *edit = currentEdit(app))
        wrapSelection(QString::fromLatin1(opening), QString::fromLatin1(closing), edit,
                      app.options.tagsLowercase);
}

// Replaces the selection by text as one undo step, the cursor after it.
void insertPiece(EditControl *edit, const QString &text)
{
    edit->beginUndoGroup();
    edit->insert(text);
    edit->endUndoGroup();
}

QString inTagCase(const char *tag, const APPDATA &app)
{
    QString text = QString::fromLatin1(tag);
    if (app.options.tagsLowercase != 0)
        convertTagCase(text, false);
    return text;
}

// With a selection both paragraph commands put the whole pair around it.
void paragraph(APPDATA &app, const char *text)
{
    EditControl *edit = currentEdit(app);
    if (!edit)
        return;
    if (edit->selection(EditControl::AnchorSel) == edit->selection(EditControl::CursorSel))
        insertPiece(edit, inTagCase(text, app));
    else
        wrap(app, paragraphOpening, paragraphClosing);
}

void insertLineBreak(APPDATA &app)
{
    if (EditControl *edit = currentEdit(app))
        insertPiece(edit, inTagCase(lineBreak, app));
}

void insertSpecialCharacter(APPDATA &app, int id)
{
    if (EditControl *edit = currentEdit(app))
        insertPiece(edit, QString::fromLatin1(specialCharacters[id - kFirstSpecialChar]));
}

void showSpecialCharsDialog(APPDATA &app)
{
    if (!app.hwndSpecialChars) {
        MainWindow *owner = app.client;
        app.hwndSpecialChars = new SpecialCharsDialog(
            app.chars.get(), [owner](const QString &text) { owner->insertText(text); }, owner);
    }
    app.hwndSpecialChars->show();
    app.hwndSpecialChars->raise();
    app.hwndSpecialChars->activateWindow();
    app.hwndSpecialChars->setFocus();
}

void refuseWithoutSelection(APPDATA &app, int result)
{
    if (result == 0)
        app.client->showStatus(QStringLiteral(" You must select some text first!"), 40);
}

} // namespace

void registerMarkupCommands(CommandDispatcher &d, APPDATA &app)
{
    APPDATA *a = &app;

    d.add(208, [a](int) {
        if (EditControl *edit = currentEdit(*a))
            refuseWithoutSelection(*a, convertSlashesInSelection(edit));
    });
    d.add(209, [a](int) {
        if (EditControl *edit = currentEdit(*a))
            charsToTagsInSelection(edit, a->chars.get());
    });
    d.add(211, [a](int) {
        if (EditControl *edit = currentEdit(*a))
            refuseWithoutSelection(*a, tagCaseInSelection(edit, true));
    });
    d.add(212, [a](int) {
        if (EditControl *edit = currentEdit(*a))
            refuseWithoutSelection(*a, tagCaseInSelection(edit, false));
    });
    d.add(213, [a](int) {
        if (EditControl *edit = currentEdit(*a))
            refuseWithoutSelection(*a, removeTagsInSelection(edit));
    });

    d.add(501, [a](int) { wrap(*a, htmlOpening, htmlClosing); });
    d.add(504, [a](int) { wrap(*a, skeletonOpening, skeletonClosing); });
    d.addRange(kFirstHeading, kLastHeading, [a](int id) {
        wrap(*a, headingOpening[id - kFirstHeading], headingClosing[id - kFirstHeading]);
    });
    d.addRange(kFirstList, kLastList,
               [a](int id) { wrap(*a, listOpening[id - kFirstList], listClosing[id - kFirstList]); });
    d.add(519, [a](int) { wrap(*a, listItemOpening, listItemClosing); });
    d.add(521, [a](int) { wrap(*a, centerOpening, centerClosing); });
    d.add(522, [a](int) { paragraph(*a, paragraphOpening); });
    d.add(523, [a](int) { paragraph(*a, paragraphClosing); });
    d.add(524, [a](int) { insertLineBreak(*a); });
    // A comment's text is the user's words, not markup: its case stays.
    d.add(528, [a](int) {
        if (EditControl *edit = currentEdit(*a))
            wrapSelection(QString::fromLatin1(commentOpening), QString::fromLatin1(commentClosing), edit,
                          TagsUnchanged);
    });
    d.addRange(kFirstSpecialChar, kLastSpecialChar, [a](int id) { insertSpecialCharacter(*a, id); });
    d.add(540, [a](int) { showSpecialCharsDialog(*a); });
    d.addRange(kFirstStyle, kLastStyle,
               [a](int id) { wrap(*a, styleOpening[id - kFirstStyle], styleClosing[id - kFirstStyle]); });
}
