// The character tables read from CHARS.INI: foreign letters and symbols for
// the Special Characters dialog, and the characters-to-entities table.
#pragma once

#include "markup/stringcollection.h"

#include <QString>

#include <memory>

struct CHARTABLES {
    StringCollection foreign;
    StringCollection symbols;
    StringCollection charsToTags;
};

// Null when the file cannot be read.
std::unique_ptr<CHARTABLES> readCharTables(const QString &path);
