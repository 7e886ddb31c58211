// The "<- Find" buttons of the process dialogs ask for a file through a
// function, so that the dialogs know nothing of the file dialog and tests can
// answer in its place.
#pragma once

#include <QString>

#include <functional>

class Prompts;
class QWidget;

// The chosen file's full path, or an empty string when the user cancelled.
using FindFileFunction = std::function<QString(QWidget *owner)>;

// The file dialog titled "Find File..." over the process file pattern (the
// option "*.EXE;*.CMD;*.HM", patterns separated by ";"), opened in startDir.
FindFileFunction procFileFinder(Prompts *prompts, const QString &procFilespec, const QString &startDir);
