/*
 * Turns a Qt key event into a KeyStroke and looks up its command in a hotkey table. matchHotkey
 * works out the stroke's modifiers, character, virtual key and scan code once, then compares each
 * record with the one its flags ask for. In all three forms 0 means the stroke has no such value,
 * and a result of 0 means no hotkey.
 */
#include "keys/keymatcher.h"

#include "common/cp850.h"

#include <QKeyEvent>

namespace {

struct KeyPair {
    int qtKey;
    int vk;
};

// Return and the keypad's Enter stay apart here, though characterOfKey gives 13 for both. F1 to
// F12 are missing because virtualKeyOfKey computes them.
const KeyPair kVirtualKeys[] = {
    {Qt::Key_Pause, VK_PAUSE},     {Qt::Key_Backspace, VK_BACKSPACE},
    {Qt::Key_Tab, VK_TAB},         {Qt::Key_Backtab, VK_BACKTAB},
    {Qt::Key_Return, VK_NEWLINE},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CTRL},    {Qt::Key_Alt, VK_ALT},
    {Qt::Key_AltGr, VK_ALTGRAF},   {Qt::Key_CapsLock, VK_CAPSLOCK},
    {Qt::Key_Escape, VK_ESC},      {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PAGEUP},   {Qt::Key_PageDown, VK_PAGEDOWN},
    {Qt::Key_End, VK_END},         {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},       {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},     {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_PRINTSCRN}, {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},   {Qt::Key_ScrollLock, VK_SCRLLOCK},
    {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_Enter, VK_ENTER},
    {Qt::Key_SysReq, VK_SYSRQ},    {Qt::Key_Cancel, VK_BREAK},
};

// Other modifiers, such as Qt's keypad flag, are dropped, so they cannot spoil the exact
// comparison in matchHotkey.
std::uint16_t modifierFlags(Qt::KeyboardModifiers modifiers)
{
    std::uint16_t fs = 0;
    if (modifiers & Qt::ShiftModifier)
        fs |= AF_SHIFT;
    if (modifiers & Qt::ControlModifier)
        fs |= AF_CONTROL;
    if (modifiers & Qt::AltModifier)
        fs |= AF_ALT;
    return fs;
}

// X11 gives Ctrl+Pause the keysym Break, for which Qt has no key.
constexpr quint32 kX11KeysymBreak = 0xff6b;

// X11 key codes are the hardware scan codes moved up by 8.
int scanCodeOf(const KeyStroke &stroke)
{
    // Key code 9 becomes scan code 1; codes up to 8 stay as they are, which avoids wrapping below
    // zero and keeps 0 as "none".
    return stroke.nativeScanCode > 8 ? static_cast<int>(stroke.nativeScanCode - 8)
                                     : static_cast<int>(stroke.nativeScanCode);
}

} // namespace

KeyStroke keyStrokeFromEvent(const QKeyEvent *event)
{
    return {event->key(), event->modifiers(), event->text(), event->nativeScanCode(),
            event->nativeVirtualKey()};
}

int characterOfKey(const KeyStroke &stroke)
{
    // The key code is asked before the text, because with Ctrl held the text is usually a control
    // character: Ctrl+O yields 0x0F, not 'o'. Caps Lock has no say for letters.
    const bool shift = stroke.modifiers & Qt::ShiftModifier;
    const int key = stroke.key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return shift ? key : key - Qt::Key_A + 'a';
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    // In this range Qt's key codes equal Latin-1: key 0xC9 gives 0xE9 (é) without Shift, while
    // signs such as '/' stay unchanged.
    if (key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis) {
        const QChar c(key);
        return shift ? c.toUpper().unicode() : c.toLower().unicode();
    }
    // Keys outside Latin-1 fall back on their text, if it is a single UTF-16 unit and no control
    // character below 0x20.
    if (stroke.text.size() == 1 && stroke.text.at(0).unicode() >= 0x20)
        return stroke.text.at(0).unicode();
    return 0;
}

int virtualKeyOfKey(int qtKey)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return VK_F1 + (qtKey - Qt::Key_F1);
    for (const KeyPair &pair : kVirtualKeys)
        if (pair.qtKey == qtKey)
            return pair.vk;
    return 0;
}

int virtualKeyOfKey(const KeyStroke &stroke)
{
    // Must come before the table lookup, which has no entry for key 0 and would answer 0.
    if (stroke.key == 0 && stroke.nativeVirtualKey == kX11KeysymBreak)
        return VK_BREAK;
    return virtualKeyOfKey(stroke.key);
}

int matchHotkey(const std::vector<ACCEL> &table, const KeyStroke &stroke)
{
    const std::uint16_t modifiers = modifierFlags(stroke.modifiers);
    const int character = characterOfKey(stroke);
    const int virtualKey = virtualKeyOfKey(stroke);
    const int scanCode = scanCodeOf(stroke);
    for (const ACCEL &accel : table) {
        if ((accel.fs & (AF_SHIFT | AF_CONTROL | AF_ALT)) != modifiers)
            continue;
        bool matches = false;
        // AF_VIRTUALKEY wins over AF_SCANCODE if a record has both; with neither, the key is read
        // as a character. The tests against 0 keep a stroke without such a value from matching a
        // record whose key is 0.
        if (accel.fs & AF_VIRTUALKEY)
            matches = virtualKey != 0 && accel.key == virtualKey;
        else if (accel.fs & AF_SCANCODE)
            matches = scanCode != 0 && accel.key == scanCode;
        else
            matches = character != 0 && charKeyToUnicode(accel.key) == static_cast<char32_t>(character);
        // A matching record with command 0 also ends the search, and HotkeyFilter then lets the
        // key through.
        if (matches)
            return accel.cmd;
    }
    return 0;
}
