/*
 * Turns the text of a command-name file into a list that can be searched by name. readCommandList
 * passes each piece from LineReader to parseCommandLine and adds the entries that come back,
 * skipping lines that give none. Lookups then use only the index that add keeps beside the
 * entries.
 */
#include "accelgen/commandlist.h"

#include "accelgen/decimal.h"
#include "accelgen/linereader.h"

#include <utility>

std::optional<CommandEntry> parseCommandLine(std::string_view line)
{
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);

    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    // Searching from the blank skips a run of them: in "Save  103" blank is 4 and numberStart is
    // 6. A line that starts with a blank gives an empty name.
    const std::size_t numberStart = line.find_first_not_of(' ', blank);
    if (numberStart == std::string_view::npos)
        return std::nullopt;
    return CommandEntry{std::string(line.substr(0, blank)), readDecimal16(line.substr(numberStart))};
}

CommandList::CommandList(const CommandList &other)
{
    for (const CommandEntry &entry : other.entries_)
        add(entry);
}

CommandList &CommandList::operator=(const CommandList &other)
{
    if (this != &other) {
        // The copy indexes its own strings, and moving it in keeps those views valid.
        CommandList copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void CommandList::add(CommandEntry entry)
{
    entries_.push_back(std::move(entry));
    // The index key must view the stored string, not the parameter, which dies on return.
    // try_emplace leaves an existing name alone, so the first entry wins.
    const CommandEntry &stored = entries_.back();
    firstNumber_.try_emplace(std::string_view(stored.name), stored.number);
}

std::uint16_t CommandList::lookup(std::string_view name) const
{
    const auto it = firstNumber_.find(name);
    return it == firstNumber_.end() ? 0 : it->second;
}

CommandList readCommandList(std::istream &in)
{
    CommandList list;
    LineReader reader(in);
    std::string piece;
    while (reader.next(piece)) {
        if (auto entry = parseCommandLine(piece))
            list.add(std::move(*entry));
    }
    return list;
}
