// A process table entry made from its texts, for the tests of the external processes.
#pragma once

#include "procs/procentry.h"

#include <QString>

inline PROCENTRY procEntry(const QString &name, const QString &fileName, const QString &params = QString(),
                           int shortcut = 0)
{
    PROCENTRY e = newProcEntry();
    setProcName(e, name);
    setProcFileName(e, fileName);
    setProcParams(e, params);
    e.shortcut = shortcut;
    return e;
}
