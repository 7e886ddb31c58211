/*
 * Builds the menu bar from a table in one pass and keeps hashes that lead from a command id to its
 * action and text. A click on an item is reported as the command signal with that id. The check,
 * enable and text methods look the action up by id; for an unknown id the setters do nothing and
 * the queries return false or an empty value. Parent keys are kept as well, so that availability
 * can be followed from an item up to the bar.
 */
#include "core/menu.h"

#include "core/menutable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

Menu::Menu(QMenuBar *bar, QObject *parent) : QObject(parent)
{
    QHash<int, QMenu *> submenus;
    for (const MenuItemDef &def : menuTable()) {
        const QString text = QString::fromUtf8(def.text);
        // A submenu has to come before its contents in the table: a parent id not yet seen gives
        // null, and the item lands on the bar.
        QMenu *parentMenu = def.parentId == 0 ? nullptr : submenus.value(def.parentId);
        QAction *action = nullptr;
        if (def.id == kMenuSeparator) {
            if (parentMenu)
                parentMenu->addSeparator();
            continue;
        }
        if (def.submenu) {
            auto *menu = new QMenu(toQtText(text), parentMenu ? static_cast<QWidget *>(parentMenu) : bar);
            action = menu->menuAction();
            if (parentMenu)
                parentMenu->addMenu(menu);
            else
                bar->addMenu(menu);
            // An id already owned by an item names this submenu by its negation.
            const int key = m_actions.contains(def.id) ? -def.id : def.id;
            submenus.insert(key, menu);
            m_submenus.insert(key, action);
        } else {
            action = new QAction(toQtText(text), parentMenu ? static_cast<QObject *>(parentMenu) : bar);
            action->setObjectName(QStringLiteral("command%1").arg(def.id));
            // Keeps macOS from moving the item to the application menu because of its text.
            action->setMenuRole(QAction::NoRole);
            const int id = def.id;
            connect(action, &QAction::triggered, this, [this, action, id] {
                // Qt flips a checkable item before it reports the click; here the
                // commands own the check marks, so the click leaves them alone.
                if (action->isCheckable())
                    action->setChecked(!action->isChecked());
                // Sent after the check mark is restored, so receivers see the state from before
                // the click.
                emit command(id);
            });
            if (parentMenu)
                parentMenu->addAction(action);
            else
                bar->addAction(action);
        }
        m_parents.insert(action, def.parentId);
        // The first entry with an id owns it; a later item still sends the command but cannot be
        // reached by id.
        if (!m_actions.contains(def.id)) {
            m_actions.insert(def.id, action);
            m_texts.insert(def.id, text);
        }
    }
}

bool Menu::hasItem(int id) const
{
    return m_actions.contains(id);
}

QAction *Menu::action(int id) const
{
    return m_actions.value(id);
}

bool Menu::isChecked(int id) const
{
    const QAction *a = action(id);
    return a && a->isChecked();
}

void Menu::setChecked(int id, bool checked)
{
    if (QAction *a = action(id)) {
        // Items start out uncheckable; the first call changes that, even with false.
        a->setCheckable(true);
        a->setChecked(checked);
    }
}

bool Menu::isEnabled(int id) const
{
    const QAction *a = action(id);
    return a && a->isEnabled();
}

void Menu::setEnabled(int id, bool enabled)
{
    if (QAction *a = action(id))
        a->setEnabled(enabled);
}

bool Menu::isAvailable(int id) const
{
    // Climbs from the item through the actions of the submenus around it until one has parent 0,
    // the bar. An unknown id skips the loop and counts as unavailable.
    for (const QAction *a = action(id); a; a = m_submenus.value(m_parents.value(a))) {
        if (!a->isEnabled())
            return false;
        if (m_parents.value(a) == 0)
            return true;
    }
    return false;
}

QString Menu::itemText(int id) const
{
    return m_texts.value(id);
}

void Menu::setItemText(int id, const QString &text)
{
    QAction *a = action(id);
    if (!a)
        return;
    // The text is kept in resource form, so itemText returns what was set and not Qt's version of
    // it.
    m_texts.insert(id, text);
    a->setText(toQtText(text));
}

QString Menu::toQtText(const QString &resourceText)
{
    const qsizetype separator = resourceText.indexOf(QLatin1Char(kKeyTextSeparator));
    QString label = separator < 0 ? resourceText : resourceText.left(separator);
    // Real ampersands are doubled before "~" turns into one; the other way round the mnemonic
    // marker would be doubled too. "R&D ~x" becomes "R&&D &x".
    label.replace(QLatin1Char('&'), QLatin1String("&&"));
    label.replace(QLatin1Char('~'), QLatin1Char('&'));
    if (separator < 0)
        return label;
    // Several key texts of one item are all shown, one after another.
    QString keys = resourceText.mid(separator + 1);
    keys.replace(QLatin1Char('&'), QLatin1String("&&"));
    keys.replace(QLatin1Char(kKeyTextSeparator), QLatin1String("   "));
    // Qt shows what follows the tab in the menu's shortcut column.
    return label + QLatin1Char('\t') + keys;
}
