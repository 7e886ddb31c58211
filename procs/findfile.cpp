/*
 * Packs the file dialog's settings into a function that can be called later. The texts are
 * captured by value, but prompts only as a pointer, which must outlive the function.
 */
#include "procs/findfile.h"

#include "core/prompts.h"

#include <QDir>
#include <QFileInfo>

FindFileFunction procFileFinder(Prompts *prompts, const QString &procFilespec, const QString &startDir)
{
    return [prompts, procFilespec, startDir](QWidget *owner) {
        // Looked up at each call. absolutePath drops the last part: "C:/a/b.txt" opens "C:/a".
        const QString directory =
            startDir.isEmpty() ? QDir::currentPath() : QFileInfo(startDir).absolutePath();
        return prompts->fileDialog(owner, QStringLiteral("Find File..."), directory,
                                   procFilespec.split(QLatin1Char(';'), Qt::SkipEmptyParts),
                                   Prompts::FileMode::Open);
    };
}
