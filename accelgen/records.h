// From a definition to KEYS.INI records.
#pragma once

#include "common/accel.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class CommandList;

// The one or two records of one definition, in the order they are written.
struct DefinitionRecords {
    std::array<ACCEL, 2> records{};
    std::size_t count = 0;

    [[nodiscard]] const ACCEL *begin() const { return records.data(); }
    [[nodiscard]] const ACCEL *end() const { return records.data() + count; }
};

// Applies the record rules to a key, a command number and the flag bits:
// CHAR is added when neither VIRTUALKEY nor SCANCODE is set; a CHAR letter
// gives the lower-case record, then the upper-case one; a VIRTUALKEY key 30
// (VK_ENTER) is followed by the same record with key 8 (VK_NEWLINE).
DefinitionRecords recordsFor(std::uint16_t key, std::uint16_t cmd, std::uint16_t fs);

// A whole trimmed, non-empty definition line translated with a command list.
struct Translation {
    bool ok = false;         // false: no command field, or no (nonzero) entry for it
    std::string commandName; // the trimmed command field; empty when there is none
    DefinitionRecords records;
};
Translation translateDefinition(std::string_view trimmedLine, const CommandList &commands);
