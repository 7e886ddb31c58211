#pragma once

#include <QByteArray>

// Removes, in place, every stretch from a "<" to the next ">". A "<" inside
// a tag changes nothing, a ">" outside a tag stays, an unclosed "<" and all
// after it stay; quotes play no part. Returns true when anything was removed.
bool removeTags(QByteArray &text);
