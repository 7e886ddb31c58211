/*
 * Builds the built-in hotkey table, records of flags, key and command, and hands out one read-only
 * copy of it. loadHotkeyTable puts it in force when KEYS.INI cannot be read or holds no plausible
 * hotkey. matchHotkey walks the records from the top and stops at the first match, so order
 * decides if two records ever fit the same stroke.
 */
#include "keys/builtinaccels.h"

#include "core/commandids.h"

namespace {

// matchHotkey compares the Shift, Ctrl and Alt bits for equality: a CHAR_CTRL record does not
// answer when Shift is held too, which lets Ctrl+P and Ctrl+Shift+P carry different commands.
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
        // characterOfKey takes a letter's case from Shift, and the comparison minds case: Ctrl+O
        // arrives as 'o', Ctrl+Shift+P as 'P'.
        add(fs, static_cast<unsigned char>(first), cmd);
        add(fs, static_cast<unsigned char>(second), cmd);
    };

    // 8 is the character characterOfKey gives for Backspace, so this is Alt+Backspace.
    add(CHAR_ALT, 8, CmdEditUndo);
    add(CHAR_CTRL, '/', CmdEditSelectAll);
    add(CHAR_CTRL, '\\', CmdEditDeselectAll);
    pair(CHAR_CTRL, 'O', 'o', CmdFileOpen);
    pair(CHAR_CTRL, 'S', 's', CmdFileSave);
    add(CHAR_ALT, '-', CmdFileRingLeft);
    add(CHAR_ALT, '`', CmdFileRingList);
    add(CHAR_ALT, '=', CmdFileRingRight);
    pair(CHAR_ALT, 'X', 'x', CmdFileExit);
    pair(CHAR_CTRL, 'G', 'g', CmdSearchGoToLine);
    pair(CHAR_CTRL, 'B', 'b', CmdStylesBold);
    pair(CHAR_CTRL, 'I', 'i', CmdStylesItalics);
    pair(CHAR_CTRL, 'U', 'u', CmdStylesUnderline);
    pair(CHAR_CTRL, 'E', 'e', CmdStylesEmphasis);
    pair(CHAR_CTRL, 'f', 'F', CmdStylesFontSize);
    add(AF_VIRTUALKEY | AF_CONTROL, VK_ENTER, CmdPageLineBreak);
    pair(CHAR_CTRL, 'P', 'p', CmdPageParagraph);
    pair(CHAR_SHIFT_CTRL, 'P', 'p', CmdPageEndParagraph);
    pair(CHAR_CTRL, 'C', 'c', CmdPageCenter);
    pair(CHAR_ALT, 'M', 'm', CmdPageComment);
    // Needs the six heading commands to have consecutive ids: i = 5 pairs '6' with CmdPageHeading1
    // + 5.
    for (int i = 0; i < 6; ++i)
        add(CHAR_CTRL, static_cast<std::uint16_t>('1' + i), static_cast<std::uint16_t>(CmdPageHeading1 + i));
    pair(CHAR_CTRL, 'n', 'N', CmdPageListUnordered);
    pair(CHAR_CTRL, 'r', 'R', CmdPageListOrdered);
    pair(CHAR_CTRL, 'd', 'D', CmdPageListDefinition);
    pair(CHAR_CTRL, 'm', 'M', CmdPageListMenu);
    pair(CHAR_CTRL, 'l', 'L', CmdPageListItem);
    pair(CHAR_CTRL, 't', 'T', CmdPageDefinitionTerm);
    pair(CHAR_ALT, 'R', 'r', CmdPageRule);
    pair(CHAR_ALT, 'I', 'i', CmdPageImage);
    pair(CHAR_ALT, 'a', 'A', CmdPageAnchor);
    add(CHAR_SHIFT_ALT, '&', CmdPageCharAmpersand);
    add(CHAR_SHIFT_ALT, '<', CmdPageCharLessThan);
    add(CHAR_SHIFT_ALT, '>', CmdPageCharGreaterThan);
    add(CHAR_SHIFT_ALT, '"', CmdPageCharQuotationMark);
    add(CHAR_ALT, ' ', CmdPageCharNoBreakSpace);
    pair(CHAR_ALT, 'c', 'C', CmdPageCharsOther);
    pair(CHAR_ALT, 'd', 'D', CmdPageAsciiCode);
    // VK_F1 + 2 is F3, as virtualKeyOfKey counts up from F1; the modifiers alone tell these three
    // records apart.
    add(AF_VIRTUALKEY, VK_F1 + 2, CmdSearchFindNext);
    add(AF_VIRTUALKEY | AF_SHIFT, VK_F1 + 2, CmdSearchFind);
    add(AF_VIRTUALKEY | AF_CONTROL, VK_F1 + 2, CmdSearchReplace);
    add(AF_VIRTUALKEY | AF_CONTROL, VK_F1 + 3, CmdFileClose);
    pair(CHAR_SHIFT_CTRL, 'e', 'E', CmdStylesStrongEmphasis);
    for (int i = 0; i < 9; ++i)
        add(CHAR_CTRL_ALT, static_cast<std::uint16_t>('1' + i),
            static_cast<std::uint16_t>(CmdFileExtProc1 + i));
    add(CHAR_CTRL_ALT, '0', CmdFileExtProcOther);
    pair(CHAR_SHIFT_CTRL, 'f', 'F', CmdSearchFindInFiles);
    pair(CHAR_SHIFT_CTRL, 'v', 'V', CmdOptionsLivePreview);
    return t;
}

} // namespace

const std::vector<ACCEL> &builtinAccelTable()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const std::vector<ACCEL> table = buildTable();
    return table;
}
