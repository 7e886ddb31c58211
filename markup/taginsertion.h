// Putting markup around the selection: shared by the Page and Styles menus,
// the markup dialogs, the tag-case conversion and macros.
#pragma once

#include <QByteArray>
#include <QString>

class EditControl;

// Case modes of wrapSelection: the tag text is brought to upper or lower case,
// or left as it is.
enum TagCaseMode { TagsUpper = 0, TagsLower = 1, TagsUnchanged = -1 };

// Brings tag text to upper (upper = true) or lower case outside double-quoted
// values; text outside tags is left alone. Returns true when at least one
// character inside a tag, outside quotes, was visited.
bool convertTagCase(QByteArray &buffer, bool upper);
// The same on a QString (only A-Z and a-z change).
bool convertTagCase(QString &text, bool upper);

// Wraps the selection in two texts (either may be empty) as one undo step and
// selects the old selection again, in the same direction; with nothing
// selected the cursor ends between the two texts.
void wrapSelection(const QString &opening, const QString &closing, EditControl *edit, int caseMode);
