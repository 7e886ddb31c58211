/*
 * Cuts a definition line into views and turns its flag words into bits. splitDefinition leaves
 * blanks around the fields; flagKeywordBit trims its own word, while the other fields stay as
 * written for the caller. Nothing is copied, so the line's text must outlive the fields.
 */
#include "accelgen/definition.h"

#include "accelgen/textcase.h"
#include "common/accel.h"

namespace {

bool isTrimmed(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::string_view trimLine(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

DefinitionFields splitDefinition(std::string_view line)
{
    DefinitionFields fields;
    std::size_t field = 0;
    std::size_t pos = 0;
    while (true) {
        // Skipping commas before each field merges runs of them: "a,,b,c" gives key "a", command
        // "b" and one flag "c". A line of commas alone ends here with all fields unset.
        const std::size_t begin = line.find_first_not_of(',', pos);
        if (begin == std::string_view::npos)
            break;
        std::size_t end = line.find(',', begin);
        if (end == std::string_view::npos)
            end = line.size();
        const std::string_view text = line.substr(begin, end - begin);
        if (field == 0)
            fields.key = text;
        else if (field == 1)
            fields.command = text;
        else
            fields.flags.push_back(text);
        ++field;
        // pos rests on the comma or at the end of the line, where the next search finds nothing
        // and ends the loop.
        pos = end;
    }
    return fields;
}

std::optional<std::uint16_t> flagKeywordBit(std::string_view word)
{
    word = trimLine(word);
    for (const AccelFlagKeyword &flag : kAccelFlagKeywords) {
        if (equalsIgnoringCase(word, flag.keyword))
            return flag.bit;
    }
    return std::nullopt;
}

std::uint16_t combineFlags(const std::vector<std::string_view> &flagFields)
{
    std::uint16_t fs = 0;
    // OR makes the order and repetition of flag words irrelevant.
    for (const std::string_view field : flagFields)
        fs |= flagKeywordBit(field).value_or(0);
    return fs;
}
