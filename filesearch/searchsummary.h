// The texts that sum up a search in files, from its counts: the results
// window's summary while it runs and when it is over, and the summary of a
// replacement. Plain data in, text out.
#pragma once

#include <QString>

struct SearchCounts {
    bool running = false;
    bool stopped = false;
    bool replacing = false; // a preview for Replace in Files
    int matches = 0;
    int files = 0;    // files with matches
    int searched = 0; // files and open documents searched
    int binary = 0;
    int large = 0;
    int sizeLimitMb = 0;
    int unreadable = 0;
};

struct ReplaceCounts {
    bool running = false;
    bool stopped = false;
    int matches = 0;   // replaced, on disk and in open documents
    int files = 0;     // files written
    int documents = 0; // open documents changed
    int changed = 0;   // skipped: changed since the search
    int failed = 0;    // could not be written
    int unflushed = 0; // folders whose new names could not be flushed to disk
};

QString searchSummary(const SearchCounts &counts);
QString replaceSummary(const ReplaceCounts &counts);
