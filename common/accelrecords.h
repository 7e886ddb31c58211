// KEYS.INI records: an ACCEL as three little-endian 16-bit words,
// 6 bytes, and a byte string as a sequence of such records.
// Standard C++ only: used by accelgen and by the editor's hotkey loader.
#pragma once

#include "common/accel.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Most records a KEYS.INI can hold (the record count is a 16-bit field in memory).
constexpr std::size_t kMaxAccelRecords = 65535;

// The 6 bytes of one record: fs, key, cmd, each low byte first.
std::array<unsigned char, kAccelRecordSize> encodeAccel(const ACCEL &accel);

// Appends the 6 bytes of one record to a byte string.
void appendAccelRecord(std::string &bytes, const ACCEL &accel);

// Number of whole records in a byte string of the given size:
// size / 6, at most kMaxAccelRecords; trailing bytes are no record.
std::size_t accelRecordCount(std::size_t byteCount);

// Decodes a byte string into records (count as accelRecordCount);
// bytes beyond the last whole record are ignored.
std::vector<ACCEL> decodeAccelRecords(const void *data, std::size_t size);
std::vector<ACCEL> decodeAccelRecords(std::string_view bytes);
