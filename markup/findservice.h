// The plain search behind the macro function hmFind.
#pragma once

class EditControl;
class QString;

// Selects the first match of text from start to stop (-1: the cursor, the end
// of the text) and returns the cursor position after it, or -1 when there is
// none. The saved search state is neither used nor changed.
int findService(EditControl *edit, const QString &text, int start, int stop, bool caseSensitive);
