/*
 * Copies a byte text into an RXSTRING, allocating when needed.
 */
#include "procs/rexxresult.h"

#include <cstring>

void setRexxResult(RXSTRING &target, const QByteArray &text)
{
    // Five bytes of text need a strlength of 6.
    if (!target.strptr || target.strlength < ULONG(text.size()) + 1)
        target.strptr = static_cast<char *>(RexxAllocateMemory(ULONG(text.size()) + 1));
    std::memcpy(target.strptr, text.constData(), size_t(text.size()) + 1);
    target.strlength = ULONG(text.size());
}
