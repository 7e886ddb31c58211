// What Find, Replace and Find Next remember between commands. One record
// serves every document for the life of the process; it is never saved.
#pragma once

#include "markup/searchhistory.h"
#include "markup/searchoptions.h"

#include <QString>

struct SearchState {
    static constexpr int kMaxTextLength = 127;

    QString findText;
    QString replaceText;
    quint32 options = 0; // 0: nothing has been searched for yet
    SearchHistory findHistory;
    SearchHistory replaceHistory;

    static SearchState &shared();
};
