// libFuzzer target: the KEYS.INI record decoder. Decoding and encoding again
// must give back the bytes of the whole records, and nothing beyond them.
#include "common/accelrecords.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const std::vector<ACCEL> records = decodeAccelRecords(data, size);
    const std::size_t expected = std::min<std::size_t>(size / kAccelRecordSize, kMaxAccelRecords);
    if (records.size() != expected || accelRecordCount(size) != expected)
        std::abort();
    std::string again;
    for (const ACCEL &r : records)
        appendAccelRecord(again, r);
    if (again.size() != expected * kAccelRecordSize || std::memcmp(again.data(), data, again.size()) != 0)
        std::abort();
    return 0;
}
