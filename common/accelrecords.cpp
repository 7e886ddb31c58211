/*
 * Converts hotkey records to and from their 6-byte form. Encoding and decoding both go through a
 * pair of word helpers that shift and mask, so the bytes come out the same whatever the host's
 * byte order. The field offsets 0, 2 and 4 must match in both directions.
 */
#include "common/accelrecords.h"

namespace {

void putWord(unsigned char *out, std::uint16_t value)
{
    out[0] = static_cast<unsigned char>(value & 0xFF);
    out[1] = static_cast<unsigned char>(value >> 8);
}

std::uint16_t getWord(const unsigned char *in)
{
    return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

} // namespace

std::array<unsigned char, kAccelRecordSize> encodeAccel(const ACCEL &accel)
{
    std::array<unsigned char, kAccelRecordSize> out{};
    putWord(out.data(), accel.fs);
    putWord(out.data() + 2, accel.key);
    putWord(out.data() + 4, accel.cmd);
    return out;
}

void appendAccelRecord(std::string &bytes, const ACCEL &accel)
{
    const auto record = encodeAccel(accel);
    bytes.append(reinterpret_cast<const char *>(record.data()), record.size());
}

std::size_t accelRecordCount(std::size_t byteCount)
{
    // Integer division drops a partial record: 14 bytes give 2, with 2 bytes left over.
    const std::size_t count = byteCount / kAccelRecordSize;
    return count < kMaxAccelRecords ? count : kMaxAccelRecords;
}

std::vector<ACCEL> decodeAccelRecords(const void *data, std::size_t size)
{
    std::vector<ACCEL> records;
    // A null pointer yields no records, whatever size says.
    if (data == nullptr)
        return records;
    const std::size_t count = accelRecordCount(size);
    records.reserve(count);
    const auto *bytes = static_cast<const unsigned char *>(data);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char *r = bytes + i * kAccelRecordSize;
        // Reads bytewise, so data needs no alignment; the initialisers follow ACCEL's member
        // order.
        records.push_back(ACCEL{getWord(r), getWord(r + 2), getWord(r + 4)});
    }
    return records;
}

std::vector<ACCEL> decodeAccelRecords(std::string_view bytes)
{
    return decodeAccelRecords(bytes.data(), bytes.size());
}
