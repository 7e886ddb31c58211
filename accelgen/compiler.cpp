#include "accelgen/compiler.h"

#include "accelgen/commandlist.h"
#include "accelgen/definition.h"
#include "accelgen/linereader.h"
#include "accelgen/messages.h"
#include "accelgen/records.h"
#include "common/accelrecords.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <system_error>

namespace msg = accelgen_messages;

namespace {

constexpr const char *kCommandFileName = "KEYS.DEF";

void print(std::FILE *out, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), out);
}

// Opens a file for reading; a directory counts as a file that cannot be opened.
bool openForReading(const std::string &name, std::ifstream &in)
{
    std::error_code ec;
    if (std::filesystem::is_directory(name, ec))
        return false;
    in.open(name, std::ios::in | std::ios::binary);
    return in.is_open();
}

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};
using OutputFile = std::unique_ptr<std::FILE, FileCloser>;

// Reads KEYS.DEF from the current directory; false when it cannot be opened.
bool readCommandFile(CommandList &commands)
{
    std::ifstream commandFile;
    if (!openForReading(kCommandFileName, commandFile))
        return false;
    commands = readCommandList(commandFile);
    return true;
}

// Creates the output, or truncates it to empty: an existing file is replaced.
// Replacing the input itself would empty the user's definitions before they
// are read: such an output counts as one that cannot be written (null).
OutputFile openOutput(const std::string &inputName, const std::string &outputName)
{
    std::error_code sameError;
    if (std::filesystem::equivalent(inputName, outputName, sameError))
        return nullptr;
    return OutputFile(std::fopen(outputName.c_str(), "wb"));
}

bool writeRecords(const Translation &translation, std::FILE *output)
{
    for (const ACCEL &record : translation.records) {
        const auto bytes = encodeAccel(record);
        if (std::fwrite(bytes.data(), 1, bytes.size(), output) != bytes.size())
            return false;
    }
    return true;
}

// Where the definitions go and what is told of them.
struct Translating {
    const CommandList &commands;
    std::FILE *output;
    std::FILE *out; // the messages
    const std::function<void()> &beep;
    std::uint64_t definitionCount = 0;
};

// Translates each definition of the input into its records in the output,
// until the end of the input (kExitOk) or the first failure, whose exit code
// it returns after its message.
int translateDefinitions(std::istream &input, Translating &run)
{
    LineReader reader(input);
    std::string piece;
    std::uint64_t lineNumber = 0;
    while (reader.next(piece)) {
        ++lineNumber;
        const std::string_view line = trimLine(piece);
        if (line.empty())
            continue;
        const Translation translation = translateDefinition(line, run.commands);
        if (!translation.ok) {
            if (run.beep)
                run.beep();
            print(run.out, msg::noMatch(translation.commandName, lineNumber));
            return kExitDefinitions;
        }
        if (!writeRecords(translation, run.output)) {
            print(run.out, msg::writeFailed());
            return kExitOutput;
        }
        ++run.definitionCount;
        print(run.out, msg::definitionDone());
    }
    return kExitOk;
}

} // namespace

int runAccelgen(const std::vector<std::string> &args, std::FILE *out, const std::function<void()> &beep)
{
    print(out, msg::banner());
    if (args.size() < 2) {
        print(out, msg::usage());
        return kExitUsage;
    }
    const std::string &inputName = args[0];
    const std::string &outputName = args[1];
    print(out, msg::reading(inputName));

    // The command list is complete before the input is opened.
    CommandList commands;
    if (!readCommandFile(commands)) {
        print(out, msg::noKeysDef());
        return kExitDefinitions;
    }
    std::ifstream input;
    if (!openForReading(inputName, input)) {
        print(out, msg::inputNotReadable());
        return kExitInput;
    }
    OutputFile output = openOutput(inputName, outputName);
    if (!output) {
        print(out, msg::outputNotWritable());
        return kExitOutput;
    }

    Translating run{commands, output.get(), out, beep, 0};
    // On a failure the output is closed on return, with the records written so far.
    if (const int failure = translateDefinitions(input, run); failure != kExitOk)
        return failure;
    // Closed before the closing message: the last buffered records can still
    // fail to reach the disk, and that is no success.
    if (std::fclose(output.release()) != 0) {
        print(out, msg::writeFailed());
        return kExitOutput;
    }
    print(out, msg::written(run.definitionCount, outputName));
    return kExitOk;
}
