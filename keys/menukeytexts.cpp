#include "keys/menukeytexts.h"

#include "common/cp850.h"
#include "core/commandids.h"
#include "core/menu.h"
#include "core/menutable.h"

#include <QHash>

#include <string>

namespace {

struct IdRange {
    int first;
    int end;
};

// The menus whose key texts the table rewrites; the action-bar item Test is in none.
constexpr IdRange kKeyTextRanges[] = {
    {CmdFileMenu, CmdFileExit + 1},
    {CmdEditMenu, CmdEditRemoveTags + 1},
    {CmdSearchMenu, CmdSearchFindInFiles + 1},
    {CmdOptionsMenu, CmdOptionsSave + 1},
    {CmdPageMenu, CmdPageAsciiCode + 1},
    {CmdStylesMenu, CmdStylesFontSize + 1},
    {CmdHelpMenu, CmdHelpProductInfo + 1},
};

QString queryItemText(const Menu &menu, int id)
{
    return menu.itemText(id).left(kMenuItemTextMax);
}

} // namespace

void clearMenuKeyTexts(Menu &menu, int first, int end)
{
    for (int id = first; id < end; ++id) {
        if (!menu.hasItem(id))
            continue;
        const QString text = queryItemText(menu, id);
        const qsizetype separator = text.indexOf(QLatin1Char(kKeyTextSeparator));
        if (separator >= 0)
            menu.setItemText(id, text.left(separator));
    }
}

QString formatHotkeyText(std::uint16_t fs, std::uint16_t key)
{
    QString text;
    if (fs & AF_CONTROL)
        text += QLatin1String("Ctrl+");
    if (fs & AF_ALT)
        text += QLatin1String("Alt+");
    if (fs & AF_SHIFT)
        text += QLatin1String("Shift+");
    if (fs & AF_CHAR) {
        switch (key) {
        case 0:
            break;
        case 8:
            text += QLatin1String("Backspace");
            break;
        case 13:
            text += QLatin1String("Enter");
            break;
        case 32:
            text += QLatin1String("Space");
            break;
        default:
            // Keys 128 to 255 are code page 850 codes, larger ones Unicode.
            text += QString::fromUcs4(std::u32string(1, charKeyToUnicode(key)).c_str(), 1);
            break;
        }
    } else if (fs & AF_VIRTUALKEY) {
        const std::string_view name = virtualKeyDisplayName(key);
        text += QLatin1String(name.data(), static_cast<qsizetype>(name.size()));
    }
    return text.left(kHotkeyTextMax);
}

bool isShownInMenu(const ACCEL &accel)
{
    // Letters come in case pairs: the upper-case twin names the key.
    if ((accel.fs & AF_CHAR) && accel.key >= 'a' && accel.key <= 'z')
        return false;
    // Test mode relabels its item itself.
    if (accel.cmd == CmdTest)
        return false;
    // The main Enter key's twin of a keypad Enter hotkey.
    if ((accel.fs & AF_VIRTUALKEY) && accel.key == VK_NEWLINE)
        return false;
    return true;
}

void showHotkeysInMenu(Menu &menu, const std::vector<ACCEL> &table)
{
    for (const IdRange &range : kKeyTextRanges)
        clearMenuKeyTexts(menu, range.first, range.end);

    // Built apart and set once per item: a table may hold 65535 records.
    QHash<int, QString> texts;
    for (const ACCEL &accel : table) {
        if (!isShownInMenu(accel) || !menu.hasItem(accel.cmd))
            continue;
        auto it = texts.find(accel.cmd);
        if (it == texts.end())
            it = texts.insert(accel.cmd, menu.itemText(accel.cmd));
        *it = it->left(kMenuItemTextMax) + QLatin1Char(kKeyTextSeparator) +
              formatHotkeyText(accel.fs, accel.key);
    }
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        menu.setItemText(it.key(), it.value());
}
