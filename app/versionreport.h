// What "vellix --version" prints: the version, and where this copy keeps its
// settings and finds its shipped files, so that an installation can be checked
// without opening a window.
#pragma once

#include <QString>

QString versionReport();
