// What the Find in Files dialog remembers between commands for the life of
// the process, like the search state of Find and Replace (whose histories it
// shares): the last folder, file names and options.
#pragma once

#include "filesearch/searchrequest.h"

#include <QString>

struct FileSearchSettings {
    QString folder;   // the last folder searched; the dialog prefers the current document's
    QString patterns; // empty: the HTML file pattern of the options
    bool subfolders = true;
    bool caseSensitive = false;
    bool regularExpression = false;
    int sizeLimitMb = FileSearchRequest::kDefaultSizeLimitMb;

    static FileSearchSettings &shared();
};
