// Finding the macro a process entry names. The interpreter is given a full
// path, so the runner looks for macros itself; programs are found by
// posix_spawnp along PATH.
#pragma once

#include <QString>

// A name holding a "/" is taken as it stands (relative to the current
// directory); any other name is looked for in the current directory, then
// along PATH, then among the sample macros shipped with the editor. The full
// path of the regular file found, or empty.
QString findMacroFile(const QString &name);

// The macro a program name without a period stands for when no program of
// that name exists: the name with ".CMD" (or ".cmd") appended, found as any
// macro is. Empty when the name has a period or there is no such file.
QString findCommandFile(const QString &name);
