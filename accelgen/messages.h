// The texts accelgen prints on standard output, byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace accelgen_messages {

// Texts that are printed with one further line break of their own: each
// function returns the text with that line break already added.
std::string banner();            // "ACCELGEN.EXE v1.00", then an empty line
std::string usage();             // "Usage:  ACCELGEN <infile> <outfile>\n" + "\n"
std::string noKeysDef();         // "Could not open 'KEYS.DEF' definition file!\n" + "\n"
std::string inputNotReadable();  // "Could not open input file for reading!\n" + "\n"
std::string outputNotWritable(); // "Could not open output file for writing!\n" + "\n"

// Texts printed exactly as they stand.
std::string reading(std::string_view inputName); // "Reading:  '%s'\n\n"
std::string definitionDone();                    // "."
std::string noMatch(std::string_view commandName, std::uint64_t lineNumber);
std::string written(std::uint64_t definitionCount, std::string_view outputName);
// Records that did not reach the output file (a full disk): "\n\nCould not
// write to output file!\n\n", after the dots printed so far.
std::string writeFailed();

} // namespace accelgen_messages
