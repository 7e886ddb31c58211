/*
 * Builds each message as a complete string and prints nothing itself. The fixed texts go through
 * withLineBreak, while the others carry all their line breaks in their own literals. Callers must
 * therefore add none.
 */
#include "accelgen/messages.h"

namespace accelgen_messages {

namespace {

// The texts passed in already end in a line feed, so the result ends in two and leaves an empty
// line after the message.
std::string withLineBreak(std::string_view text)
{
    std::string s(text);
    s += '\n';
    return s;
}

} // namespace

std::string banner()
{
    return withLineBreak("ACCELGEN.EXE v1.00\n");
}
std::string usage()
{
    return withLineBreak("Usage:  ACCELGEN <infile> <outfile>\n");
}
std::string noKeysDef()
{
    return withLineBreak("Could not open 'KEYS.DEF' definition file!\n");
}
std::string inputNotReadable()
{
    return withLineBreak("Could not open input file for reading!\n");
}
std::string outputNotWritable()
{
    return withLineBreak("Could not open output file for writing!\n");
}

std::string reading(std::string_view inputName)
{
    std::string s = "Reading:  '";
    s += inputName;
    s += "'\n\n";
    return s;
}

// No line break, so the dots of successive definitions form one row; the messages that can follow
// them start with two line feeds to leave that row.
std::string definitionDone()
{
    return ".";
}

std::string noMatch(std::string_view commandName, std::uint64_t lineNumber)
{
    std::string s = "\n\nCould not find a match for '";
    s += commandName;
    s += "' on line ";
    s += std::to_string(lineNumber);
    s += ".\n\n";
    return s;
}

std::string written(std::uint64_t definitionCount, std::string_view outputName)
{
    std::string s = "\n\n";
    s += std::to_string(definitionCount);
    s += " hotkey definitions written to '";
    s += outputName;
    s += "'.\n";
    return s;
}

std::string writeFailed()
{
    return "\n\nCould not write to output file!\n\n";
}

} // namespace accelgen_messages
