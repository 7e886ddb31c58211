// Finding the character set a page declares, the way browsers look for it
// before they parse: only the first 1024 bytes, comments skipped, <meta
// charset> and <meta http-equiv="Content-Type" content="...charset=...">,
// and an XML declaration's encoding at the very start.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Bytes a declaration must lie within to count.
constexpr qsizetype kCharsetPrescanLength = 1024;

// The label of the first declaration (lower case, as written, without
// surrounding white space); empty when there is none.
QByteArray prescanCharset(QByteArrayView bytes);
