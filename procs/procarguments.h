// From a process entry to what is started: the argument words, the file name
// put in for "%fn", whether a macro or a program runs, and the Run Process
// dialog's choice.
#pragma once

#include "procs/processtable.h"

#include <QString>
#include <QStringList>

// Parameter words beyond this many are dropped.
constexpr int kMaxParamWords = 62;

// The parameter line split at blanks (only the space separates, and a run of
// blanks is one separator), at most kMaxParamWords words.
QStringList splitParamWords(const QString &params);

// The words with every word that is "%fn" in any letter case replaced by the
// current file's path, as one argument whatever it holds; an untitled document
// (empty path) gives an empty argument. "%fn.bak" stays as it is.
QStringList buildArguments(const QString &params, const QString &currentFile);

enum class ProcKind { Program, Macro };

// A file name whose last part ends in ".CMD" or ".HM" in any letter case is a
// REXX macro; anything else is a program.
ProcKind procKind(const QString &fileName);

// What the Run Process dialog runs.
struct RUNREQUEST {
    QString fileName;
    QString params;
};

// The typed text (at most 127 characters) is the file name, unless it names a
// table entry without regard to case: then that entry's file and parameters
// are taken, the parameters followed by one blank. The typed parameters are
// appended as far as the 127 characters of the parameter line allow.
RUNREQUEST runProcessRequest(const ProcessTable &table, const QString &typedName, const QString &typedParams);

// The temporary entry that runs a request: no name, no shortcut.
PROCENTRY requestEntry(const RUNREQUEST &request);
