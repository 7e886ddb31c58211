// File-name patterns of the options ("*.HTM?", "*.GIF;*.JPG") follow the old
// wildcard rules: letters match without regard to case, and a "?" at the end
// of the pattern may also match nothing ("*.HTM?" takes both a.htm and
// a.html). The file dialogs here compare case-sensitively and need a
// character for every "?".
#pragma once

#include <QString>
#include <QStringList>

// "*.HTM?" becomes "*.[hH][tT][mM]?": each ASCII letter matches both cases.
QString caseInsensitiveGlob(const QString &pattern);
// The globs a file dialog needs for one pattern: one per number of trailing
// "?" left out, each case-insensitive.
QStringList dialogGlobs(const QString &pattern);
