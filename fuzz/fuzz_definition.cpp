// libFuzzer target: the input is read as a hotkey definition file (line
// pieces of at most 299 characters) and as a KEYS.DEF; every piece goes
// through the definition-line parser and the record rules. Checks the
// invariants of the format on the way.
#include "accelgen/commandlist.h"
#include "accelgen/definition.h"
#include "accelgen/keyfield.h"
#include "accelgen/linereader.h"
#include "accelgen/records.h"
#include "common/accel.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);

    // The same bytes as KEYS.DEF, then a few fixed names.
    std::istringstream defIn(text);
    CommandList commands = readCommandList(defIn);
    commands.add({"Save", 103});
    commands.add({"Enter", 524});

    std::istringstream in(text);
    LineReader reader(in);
    std::string piece;
    // What the reader gives back: the bytes with each CR LF as a line feed.
    std::string expected;
    for (std::size_t i = 0; i < size; ++i) {
        if (!(text[i] == '\r' && i + 1 < size && text[i + 1] == '\n'))
            expected.push_back(text[i]);
    }
    std::size_t read = 0;
    while (reader.next(piece)) {
        check(!piece.empty() && piece.size() <= kMaxLinePiece);
        check(piece.size() == kMaxLinePiece || piece.back() == '\n' ||
              read + piece.size() == expected.size());
        check(expected.compare(read, piece.size(), piece) == 0);
        read += piece.size();

        if (auto entry = parseCommandLine(piece))
            check(entry->name.find(' ') == std::string::npos);

        const std::string_view line = trimLine(piece);
        if (line.empty())
            continue;
        const DefinitionFields fields = splitDefinition(line);
        check(fields.key.find(',') == std::string_view::npos);
        if (fields.command)
            check(!fields.command->empty() && fields.command->find(',') == std::string_view::npos);
        for (std::string_view flag : fields.flags)
            check(!flag.empty() && flag.find(',') == std::string_view::npos);
        (void)readKeyField(fields.key);

        const Translation t = translateDefinition(line, commands);
        if (!t.ok) {
            check(t.records.count == 0);
            continue;
        }
        check(t.records.count == 1 || t.records.count == 2);
        const ACCEL &first = t.records.records[0];
        check(first.cmd != 0);
        check((first.fs & (AF_CHAR | AF_VIRTUALKEY | AF_SCANCODE)) != 0);
        if (t.records.count == 2) {
            const ACCEL &second = t.records.records[1];
            check(second.fs == first.fs && second.cmd == first.cmd);
            const bool letterPair = first.key >= 'a' && first.key <= 'z' && second.key == first.key - 32;
            const bool enterPair = first.key == VK_ENTER && second.key == VK_NEWLINE;
            check(letterPair || enterPair);
        }
    }
    check(read == expected.size());
    return 0;
}
