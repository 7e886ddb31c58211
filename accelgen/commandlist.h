// KEYS.DEF, the command-name file: one name and one command
// number a line, looked up by exact, case-sensitive name.
#pragma once

#include <cstdint>
#include <deque>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct CommandEntry {
    std::string name;
    std::uint16_t number = 0;

    friend bool operator==(const CommandEntry &a, const CommandEntry &b)
    {
        return a.name == b.name && a.number == b.number;
    }
};

// One line (one piece of at most 299 characters, its line feed and a carriage
// return before it not counting) of KEYS.DEF. The name runs from the first
// column to the first blank (0x20; a tab is no separator); after one or more
// blanks the rest of the line is read as a decimal number (readDecimal), kept
// as 16 bits. A line without a second blank-separated word defines nothing.
std::optional<CommandEntry> parseCommandLine(std::string_view line);

// The command list: the entries in file order and an index of the first entry
// of each name, so that a lookup costs no walk over the list.
class CommandList {
public:
    CommandList() = default;
    CommandList(const CommandList &other); // rebuilds the index over its own entries
    CommandList &operator=(const CommandList &other);
    CommandList(CommandList &&) = default; // a moved deque keeps its elements in place
    CommandList &operator=(CommandList &&) = default;

    void add(CommandEntry entry);

    // The number of the first entry of that exact name; 0 when there is none
    // or when that first entry has the number 0 (both mean "no match").
    std::uint16_t lookup(std::string_view name) const;

    const std::deque<CommandEntry> &entries() const { return entries_; }

private:
    std::deque<CommandEntry> entries_;                                // a deque keeps its elements in place
    std::unordered_map<std::string_view, std::uint16_t> firstNumber_; // views into entries_
};

// Reads a whole KEYS.DEF (line pieces as LineReader gives them).
CommandList readCommandList(std::istream &in);
