/*
 * Ties menu command ids to handlers that change the current edit control. Each handler asks for
 * that control when its command runs, and many go through a few helpers: wrap puts a pair of tags
 * around the selection, insertPiece puts in a single piece, and refuseWithoutSelection turns a
 * conversion's zero result into a status message. Ranges of ids pick their entries by distance
 * from the first id, so the order of the ids and of the tables must agree.
 */
#include "markup/markupcommands.h"

#include "core/appdata.h"
#include "core/commanddispatcher.h"
#include "core/commandids.h"
#include "core/shell.h"
#include "editor/editcontrol.h"
#include "markup/conversions.h"
#include "markup/editcommands.h"
#include "markup/specialchars.h"
#include "markup/taginsertion.h"
#include "markup/tagtables.h"

using namespace TagTables;

namespace {

// Accepts a null edit, so that handlers can pass on the lookup's result unchecked.
void wrap(const APPDATA &app, EditControl *edit, const char *opening, const char *closing)
{
    if (edit)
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
    // Only the lowercase option converts; otherwise the tag keeps the case it has in the tables.
    if (app.options.tagsLowercase != 0)
        convertTagCase(text, false);
    return text;
}

// With a selection both paragraph commands put the whole pair around it.
void paragraph(const APPDATA &app, EditControl *edit, const char *text)
{
    if (!edit)
        return;
    // Equal ends mean there is no selection: only the one tag goes in, at the cursor.
    if (edit->selection(EditControl::AnchorSel) == edit->selection(EditControl::CursorSel))
        insertPiece(edit, inTagCase(text, app));
    else
        wrap(app, edit, paragraphOpening, paragraphClosing);
}

void insertLineBreak(const APPDATA &app, EditControl *edit)
{
    if (edit)
        insertPiece(edit, inTagCase(lineBreak, app));
}

void insertSpecialCharacter(EditControl *edit, int id)
{
    // The id range registered below bounds the index: kFirstSpecialChar gives entry 0.
    if (edit)
        insertPiece(edit, QString::fromLatin1(specialCharacters[id - kFirstSpecialChar]));
}

void refuseWithoutSelection(APPDATA &app, int result)
{
    // Zero is the only result reported; any other passes silently.
    if (result == 0)
        app.shell->showStatus(QStringLiteral(" You must select some text first!"), 40);
}

} // namespace

void registerMarkupCommands(CommandDispatcher &d, APPDATA &app, const CurrentEdit &currentEdit,
                            SpecialChars &specialChars)
{
    // The handlers hold app and specialChars by pointer, so both must outlive them; e is captured
    // by copy, so the caller's currentEdit need not.
    APPDATA *a = &app;
    SpecialChars *chars = &specialChars;
    const CurrentEdit &e = currentEdit;

    d.add(CmdEditConvertSlashes, [a, e](int) {
        if (EditControl *edit = e())
            refuseWithoutSelection(*a, convertSlashesInSelection(edit));
    });
    // Shows no status message, unlike the conversions around it.
    d.add(CmdEditCharsToTags, [chars, e](int) {
        if (EditControl *edit = e())
            charsToTagsInSelection(edit, chars->tables());
    });
    d.add(CmdEditTagsUppercase, [a, e](int) {
        if (EditControl *edit = e())
            refuseWithoutSelection(*a, tagCaseInSelection(edit, true));
    });
    d.add(CmdEditTagsLowercase, [a, e](int) {
        if (EditControl *edit = e())
            refuseWithoutSelection(*a, tagCaseInSelection(edit, false));
    });
    d.add(CmdEditRemoveTags, [a, e](int) {
        if (EditControl *edit = e())
            refuseWithoutSelection(*a, removeTagsInSelection(edit));
    });

    d.add(CmdPageHtml, [a, e](int) { wrap(*a, e(), htmlOpening, htmlClosing); });
    d.add(CmdPageSkeleton, [a, e](int) { wrap(*a, e(), skeletonOpening, skeletonClosing); });
    // The id kFirstHeading + 2 takes entry 2 of both tables, so opening and closing tags must stay
    // parallel.
    d.addRange(kFirstHeading, kLastHeading, [a, e](int id) {
        wrap(*a, e(), headingOpening[id - kFirstHeading], headingClosing[id - kFirstHeading]);
    });
    d.addRange(kFirstList, kLastList,
               [a, e](int id) { wrap(*a, e(), listOpening[id - kFirstList], listClosing[id - kFirstList]); });
    d.add(CmdPageListItem, [a, e](int) { wrap(*a, e(), listItemOpening, listItemClosing); });
    d.add(CmdPageCenter, [a, e](int) { wrap(*a, e(), centerOpening, centerClosing); });
    d.add(CmdPageParagraph, [a, e](int) { paragraph(*a, e(), paragraphOpening); });
    d.add(CmdPageEndParagraph, [a, e](int) { paragraph(*a, e(), paragraphClosing); });
    d.add(CmdPageLineBreak, [a, e](int) { insertLineBreak(*a, e()); });
    // A comment's text is the user's words, not markup: its case stays.
    d.add(CmdPageComment, [e](int) {
        if (EditControl *edit = e())
            wrapSelection(QString::fromLatin1(commentOpening), QString::fromLatin1(commentClosing), edit,
                          TagsUnchanged);
    });
    d.addRange(kFirstSpecialChar, kLastSpecialChar, [e](int id) { insertSpecialCharacter(e(), id); });
    // Passes on the lookup e itself rather than the control it finds now.
    d.add(CmdPageCharsOther, [a, e, chars](int) { chars->show(*a, e); });
    d.addRange(kFirstStyle, kLastStyle, [a, e](int id) {
        wrap(*a, e(), styleOpening[id - kFirstStyle], styleClosing[id - kFirstStyle]);
    });
}
