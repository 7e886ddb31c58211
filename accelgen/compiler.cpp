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
    {
        std::ifstream commandFile;
        if (!openForReading(kCommandFileName, commandFile)) {
            print(out, msg::noKeysDef());
            return kExitDefinitions;
        }
        commands = readCommandList(commandFile);
    }

    std::ifstream input;
    if (!openForReading(inputName, input)) {
        print(out, msg::inputNotReadable());
        return kExitInput;
    }

    // Replacing the input itself would empty the user's definitions before
    // they are read: such an output counts as one that cannot be written.
    std::error_code sameError;
    if (std::filesystem::equivalent(inputName, outputName, sameError)) {
        print(out, msg::outputNotWritable());
        return kExitOutput;
    }

    // Created or truncated to empty: an existing file is replaced.
    OutputFile output(std::fopen(outputName.c_str(), "wb"));
    if (!output) {
        print(out, msg::outputNotWritable());
        return kExitOutput;
    }

    LineReader reader(input);
    std::string piece;
    std::uint64_t lineNumber = 0;
    std::uint64_t definitionCount = 0;
    while (reader.next(piece)) {
        ++lineNumber;
        const std::string_view line = trimLine(piece);
        if (line.empty())
            continue;
        const Translation translation = translateDefinition(line, commands);
        if (!translation.ok) {
            if (beep)
                beep();
            print(out, msg::noMatch(translation.commandName, lineNumber));
            output.reset(); // closes the file with the records written so far
            return kExitDefinitions;
        }
        for (const ACCEL &record : translation.records) {
            const auto bytes = encodeAccel(record);
            if (std::fwrite(bytes.data(), 1, bytes.size(), output.get()) != bytes.size()) {
                print(out, msg::writeFailed());
                return kExitOutput;
            }
        }
        ++definitionCount;
        print(out, msg::definitionDone());
    }

    // Closed before the closing message: the last buffered records can still
    // fail to reach the disk, and that is no success.
    if (std::fclose(output.release()) != 0) {
        print(out, msg::writeFailed());
        return kExitOutput;
    }
    print(out, msg::written(definitionCount, outputName));
    return kExitOk;
}
