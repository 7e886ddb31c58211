// libFuzzer target: the prescan for a declared character set. Whatever the
// bytes, it ends, looks at the first 1024 only, and answers a lower-case
// label without blanks around it.
#include "core/charsetprescan.h"

#include <QByteArray>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray label = prescanCharset(bytes);
    if (label != label.toLower() || label != label.trimmed())
        std::abort();
    if (bytes.size() > kCharsetPrescanLength && prescanCharset(bytes.left(kCharsetPrescanLength)) != label)
        std::abort();
    return 0;
}
