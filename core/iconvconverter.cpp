#include "core/iconvconverter.h"

#include "core/bytewriter.h"

#include <cerrno>

namespace {

// Output room per call: large enough that a call converts a lot, small
// enough that a short text does not ask for much.
constexpr size_t kOutputChunk = 256 * 1024;
constexpr size_t kFinishRoom = 64;

} // namespace

IconvConverter::IconvConverter(const char *to, const char *from) : m_cd(iconv_open(to, from))
{
}

IconvConverter::~IconvConverter()
{
    if (isOpen())
        iconv_close(m_cd);
}

IconvConverter::Stop IconvConverter::convert(const char *&data, qsizetype &size, ByteWriter &out)
{
    // iconv does not write to its input; its interface merely lacks the const.
    char *in = const_cast<char *>(data);
    size_t inLeft = size_t(size);
    Stop stop = Stop::End;
    while (inLeft > 0) {
        const size_t room = qMin(kOutputChunk, inLeft * 4 + kFinishRoom);
        char *const begin = out.reserve(qsizetype(room));
        char *o = begin;
        size_t outLeft = room;
        const size_t result = iconv(m_cd, &in, &inLeft, &o, &outLeft);
        const int error = errno;
        out.commit(o - begin);
        if (result != size_t(-1) || error == E2BIG)
            continue;
        stop = error == EINVAL ? Stop::Incomplete : Stop::Invalid;
        break;
    }
    data = in;
    size = qsizetype(inLeft);
    return stop;
}

void IconvConverter::finish(ByteWriter &out)
{
    char *const begin = out.reserve(kFinishRoom);
    char *o = begin;
    size_t outLeft = kFinishRoom;
    iconv(m_cd, nullptr, nullptr, &o, &outLeft);
    out.commit(o - begin);
}

void IconvConverter::reset()
{
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
}
