#include "keys/builtinaccels.h"

namespace {

constexpr std::uint16_t CHAR_CTRL = AF_CHAR | AF_CONTROL;
constexpr std::uint16_t CHAR_ALT = AF_CHAR | AF_ALT;
constexpr std::uint16_t CHAR_SHIFT_CTRL = AF_CHAR | AF_SHIFT | AF_CONTROL;
constexpr std::uint16_t CHAR_SHIFT_ALT = AF_CHAR | AF_SHIFT | AF_ALT;
constexpr std::uint16_t CHAR_CTRL_ALT = AF_CHAR | AF_CONTROL | AF_ALT;

std::vector<ACCEL> buildTable()
{
    std::vector<ACCEL> t;
    auto add = [&t](std::uint16_t fs, std::uint16_t key, std::uint16_t cmd) { t.push_back({fs, key, cmd}); };
    // Letters stand twice, once per case, in the order of the original table.
    auto pair = [&add](std::uint16_t fs, char first, char second, std::uint16_t cmd) {
        add(fs, static_cast<unsigned char>(first), cmd);
        add(fs, static_cast<unsigned char>(second), cmd);
    };

    add(CHAR_ALT, 8, 201);
    add(CHAR_CTRL, '/', 206);
    add(CHAR_CTRL, '\\', 207);
    pair(CHAR_CTRL, 'O', 'o', 102);
    pair(CHAR_CTRL, 'S', 's', 103);
    add(CHAR_ALT, '-', 108);
    add(CHAR_ALT, '`', 109);
    add(CHAR_ALT, '=', 110);
    pair(CHAR_ALT, 'X', 'x', 124);
    pair(CHAR_CTRL, 'G', 'g', 304);
    pair(CHAR_CTRL, 'B', 'b', 601);
    pair(CHAR_CTRL, 'I', 'i', 602);
    pair(CHAR_CTRL, 'U', 'u', 603);
    pair(CHAR_CTRL, 'E', 'e', 604);
    pair(CHAR_CTRL, 'f', 'F', 616);
    add(AF_VIRTUALKEY | AF_CONTROL, VK_ENTER, 524);
    pair(CHAR_CTRL, 'P', 'p', 522);
    pair(CHAR_SHIFT_CTRL, 'P', 'p', 523);
    pair(CHAR_CTRL, 'C', 'c', 521);
    pair(CHAR_ALT, 'M', 'm', 528);
    for (int i = 0; i < 6; ++i)
        add(CHAR_CTRL, static_cast<std::uint16_t>('1' + i), static_cast<std::uint16_t>(506 + i));
    pair(CHAR_CTRL, 'n', 'N', 514);
    pair(CHAR_CTRL, 'r', 'R', 515);
    pair(CHAR_CTRL, 'd', 'D', 516);
    pair(CHAR_CTRL, 'm', 'M', 518);
    pair(CHAR_CTRL, 'l', 'L', 519);
    pair(CHAR_CTRL, 't', 'T', 520);
    pair(CHAR_ALT, 'R', 'r', 525);
    pair(CHAR_ALT, 'I', 'i', 526);
    pair(CHAR_ALT, 'a', 'A', 527);
    add(CHAR_SHIFT_ALT, '&', 530);
    add(CHAR_SHIFT_ALT, '<', 531);
    add(CHAR_SHIFT_ALT, '>', 532);
    add(CHAR_SHIFT_ALT, '"', 533);
    add(CHAR_ALT, ' ', 534);
    pair(CHAR_ALT, 'c', 'C', 540);
    pair(CHAR_ALT, 'd', 'D', 541);
    add(AF_VIRTUALKEY, VK_F1 + 2, 303);
    add(AF_VIRTUALKEY | AF_SHIFT, VK_F1 + 2, 301);
    add(AF_VIRTUALKEY | AF_CONTROL, VK_F1 + 2, 302);
    add(AF_VIRTUALKEY | AF_CONTROL, VK_F1 + 3, 123);
    pair(CHAR_SHIFT_CTRL, 'e', 'E', 605);
    for (int i = 0; i < 9; ++i)
        add(CHAR_CTRL_ALT, static_cast<std::uint16_t>('1' + i), static_cast<std::uint16_t>(112 + i));
    add(CHAR_CTRL_ALT, '0', 121);
    return t;
}

} // namespace

const std::vector<ACCEL> &builtinAccelTable()
{
    static const std::vector<ACCEL> table = buildTable();
    return table;
}
