// A line of the hotkey definition file: trimming, the fields
// between commas and the flag words.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Removes blanks, tabs, carriage returns and line feeds at both ends.
std::string_view trimLine(std::string_view text);

// The fields of a trimmed definition line. A run of commas is one separator
// and a leading comma is skipped, so no field is empty. The fields are views
// into the line, untrimmed.
struct DefinitionFields {
    std::string_view key;                    // empty when the line holds only commas
    std::optional<std::string_view> command; // missing when the line has no second field
    std::vector<std::string_view> flags;     // the third field on
};
DefinitionFields splitDefinition(std::string_view line);

// The AF_* bit of one flag word, trimmed and compared without regard to case;
// nothing for a word that is no keyword.
std::optional<std::uint16_t> flagKeywordBit(std::string_view word);

// All flag fields combined with OR, starting from 0; unknown words add nothing.
std::uint16_t combineFlags(const std::vector<std::string_view> &flagFields);
