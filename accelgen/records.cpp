/*
 * Turns one definition line into its records. translateDefinition splits the line, reads the key,
 * looks up the command and only then lets recordsFor apply the flag rules. A failed translation
 * has ok false and no records.
 */
#include "accelgen/records.h"

#include "accelgen/commandlist.h"
#include "accelgen/definition.h"
#include "accelgen/keyfield.h"
#include "accelgen/textcase.h"

DefinitionRecords recordsFor(std::uint16_t key, std::uint16_t cmd, std::uint16_t fs)
{
    // This must come before the lambda below, which captures fs by value.
    if ((fs & (AF_VIRTUALKEY | AF_SCANCODE)) == 0)
        fs |= AF_CHAR;

    DefinitionRecords out;
    auto write = [&out, fs, cmd](std::uint16_t k) { out.records[out.count++] = ACCEL{fs, k, cmd}; };
    // With CHAR set, key 65 or 97 gives 97 and then 65; a digit gives one record.
    if ((fs & AF_CHAR) != 0 && isAsciiLetter(key)) {
        write(static_cast<std::uint16_t>(asciiToLower(key)));
        write(static_cast<std::uint16_t>(asciiToUpper(key)));
    } else {
        write(key);
        // A letter key never is 30, so at most two records are written.
        if ((fs & AF_VIRTUALKEY) != 0 && key == VK_ENTER)
            write(VK_NEWLINE);
    }
    return out;
}

Translation translateDefinition(std::string_view trimmedLine, const CommandList &commands)
{
    Translation result;
    const DefinitionFields fields = splitDefinition(trimmedLine);
    const std::uint16_t key = readKeyField(fields.key);
    if (!fields.command)
        return result;
    const std::string_view name = trimLine(*fields.command);
    // Stored before the lookup, so a failed result still carries the name for the error message.
    result.commandName.assign(name.data(), name.size());
    const std::uint16_t cmd = commands.lookup(name);
    if (cmd == 0)
        return result;
    result.ok = true;
    result.records = recordsFor(key, cmd, combineFlags(fields.flags));
    return result;
}
