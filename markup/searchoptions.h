// The option bits a search dialog returns and the search state keeps.
#pragma once

#include <QtGlobal>

enum SearchOption : quint32 {
    SearchFindMode = 0x001,
    SearchReplaceMode = 0x002,
    SearchCaseSensitive = 0x004,
    SearchChangeAll = 0x008,
    SearchPrompt = 0x010,
    SearchFromCursor = 0x020,
    SearchEntireScope = 0x040,
    SearchGlobal = 0x080,
    SearchSelected = 0x100,
    SearchRegularExpression = 0x200, // the find text is a regular expression
};

// What the user chose in the Search or Search/Replace dialog.
struct SearchChoices {
    bool replaceMode = false;
    bool changeAll = false; // closed with Change All rather than OK
    bool caseSensitive = false;
    bool prompt = false; // counts in replace mode only
    bool entireScope = false;
    bool selected = false;
    bool regularExpression = false;
};

// Never 0: exactly one origin bit, one scope bit and one mode bit are set.
quint32 searchOptionBits(const SearchChoices &choices);
