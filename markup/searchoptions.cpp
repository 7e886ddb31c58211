/*
 * Packs a dialog's choices into one word, where each either-or choice sets one of two bits.
 */
#include "markup/searchoptions.h"

quint32 searchOptionBits(const SearchChoices &choices)
{
    quint32 bits = 0;
    if (choices.changeAll)
        bits |= SearchChangeAll;
    if (choices.caseSensitive)
        bits |= SearchCaseSensitive;
    if (choices.regularExpression)
        bits |= SearchRegularExpression;
    if (choices.replaceMode && choices.prompt)
        bits |= SearchPrompt;
    // A plain find from the cursor with global scope gives 0x020 + 0x080 + 0x001 = 0x0A1.
    bits |= choices.entireScope ? SearchEntireScope : SearchFromCursor;
    bits |= choices.selected ? SearchSelected : SearchGlobal;
    bits |= choices.replaceMode ? SearchReplaceMode : SearchFindMode;
    return bits;
}
