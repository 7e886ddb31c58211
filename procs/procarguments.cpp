/*
 * Turns the texts of a process entry into what a run needs. buildArguments splits the parameter
 * line before it puts the file path in, so a path with blanks stays one argument. For the dialog,
 * runProcessRequest makes a request of the typed texts and requestEntry packs it into an entry,
 * which then runs like one from the table.
 */
#include "procs/procarguments.h"

QStringList splitParamWords(const QString &params)
{
    QStringList words = params.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() > kMaxParamWords)
        words.erase(words.begin() + kMaxParamWords, words.end());
    return words;
}

QStringList buildArguments(const QString &params, const QString &currentFile)
{
    QStringList words = splitParamWords(params);
    for (QString &word : words) {
        if (word.compare(QLatin1String("%fn"), Qt::CaseInsensitive) == 0)
            word = currentFile.isNull() ? QLatin1String("") : currentFile;
    }
    return words;
}

ProcKind procKind(const QString &fileName)
{
    // Without a slash lastIndexOf gives -1, so mid starts at 0 and takes the whole name. A period
    // in a directory does not count: "a.cmd/tidy" is a Program.
    const QString lastPart = fileName.mid(fileName.lastIndexOf(QLatin1Char('/')) + 1);
    const int period = lastPart.lastIndexOf(QLatin1Char('.'));
    if (period < 0)
        return ProcKind::Program;
    const QString extension = lastPart.mid(period);
    if (extension.compare(QLatin1String(".CMD"), Qt::CaseInsensitive) == 0 ||
        extension.compare(QLatin1String(".HM"), Qt::CaseInsensitive) == 0)
        return ProcKind::Macro;
    return ProcKind::Program;
}

RUNREQUEST runProcessRequest(const ProcessTable &table, const QString &typedName, const QString &typedParams)
{
    RUNREQUEST request;
    request.fileName = typedName.left(kProcFileNameLimit);
    const int index = table.indexOfName(request.fileName);
    if (index >= 0) {
        request.fileName = procFileName(table.at(index));
        request.params = procParams(table.at(index)) + QLatin1Char(' ');
    }
    // The cut falls on the joined line, so the typed end goes first: "-q " and "x.txt" give "-q
    // x.txt".
    request.params = (request.params + typedParams).left(kProcParamsLimit);
    return request;
}

PROCENTRY requestEntry(const RUNREQUEST &request)
{
    PROCENTRY entry = newProcEntry();
    setProcFileName(entry, request.fileName);
    setProcParams(entry, request.params);
    return entry;
}
