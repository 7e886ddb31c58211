// What the status line says once a file is read, when there is more to say
// than the progress text: the character set it was read in when that is not
// UTF-8, and line breaks of both styles.
#pragma once

#include "core/filecodec.h"

#include <QString>

// Empty when the file is UTF-8 with line breaks of one style. lineEnds: say
// how mixed line breaks are saved (only when the file becomes the document).
QString loadNotice(const DecodedText &decoded, bool lineEnds);
