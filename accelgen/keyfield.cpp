#include "accelgen/keyfield.h"

#include "accelgen/decimal.h"
#include "accelgen/textcase.h"
#include "common/accel.h"
#include "common/cp850.h"

std::optional<std::uint16_t> virtualKeyCode(std::string_view name)
{
    for (const VirtualKeyName &vk : kVirtualKeyNames) {
        if (equalsIgnoringCase(name, vk.name))
            return vk.code;
    }
    return std::nullopt;
}

std::uint16_t readKeyField(std::string_view field)
{
    const std::size_t quote = field.find('"');
    if (quote != std::string_view::npos) {
        if (quote + 1 >= field.size())
            return 0; // nothing behind the quote: the field's terminating zero
        // A definition file written in UTF-8 names an accented key by its
        // UTF-8 bytes; KEYS.INI holds the code page 850 code of that key.
        if (const auto c = decodeUtf8Character(field.substr(quote + 1)))
            if (const auto code = unicodeToCp850(*c))
                return *code;
        return static_cast<unsigned char>(field[quote + 1]);
    }
    if (const std::uint16_t number = readDecimal16(field); number != 0)
        return number;
    return virtualKeyCode(field).value_or(0);
}
