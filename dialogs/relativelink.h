// Links from one local file to another, relative where the two share directories.
#pragma once

#include <QString>

// The longest link the dialogs' file fields take; a longer result is cut here.
constexpr int kLinkLimit = 1024;

// Rewrites target, a full path, as a link relative to base: the linking
// document's full file name, or a directory ending in "/" for an untitled one.
// Names compare exactly, as the file system does. An empty base leaves the
// target as it is.
void makeRelativeLink(const QString &base, QString &target);
