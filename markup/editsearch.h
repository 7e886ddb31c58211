// Searching one document's text, for Find, Replace, Find Next and macros.
#pragma once

#include <QString>

class EditControl;
class TextPattern;

// A search request and its result.
struct MLE_SEARCHDATA {
    QString find;
    QString replace;
    int start = -1;      // where the search begins; -1: the cursor
    int stop = -1;       // where it ends (exclusive); -1: the end of the text
    int foundLength = 0; // characters matched, set by a successful search
};

enum EditSearchFlag { MatchCase = 1, SelectMatch = 2 };

// Looks for data.find (a CR LF in it is one line break) between data.start
// and data.stop. On a match sets data.start and data.foundLength and, with
// SelectMatch, selects it; false when there is none. Given a regular
// expression, looks for that instead (data.find and MatchCase then do not
// count); an empty match at the cursor is passed over when the search starts
// there, so that Find Next moves on.
bool searchEdit(EditControl *edit, MLE_SEARCHDATA &data, int flags, const TextPattern *regex = nullptr);
