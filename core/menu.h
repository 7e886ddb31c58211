// The main window's menu bar built from the menu table, with items addressed
// by command id: check, enable, query and set the text.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

class Menu : public QObject {
    Q_OBJECT

public:
    explicit Menu(QMenuBar *bar, QObject *parent = nullptr);

    [[nodiscard]] bool hasItem(int id) const;
    [[nodiscard]] QAction *action(int id) const;

    [[nodiscard]] bool isChecked(int id) const;
    void setChecked(int id, bool checked);
    [[nodiscard]] bool isEnabled(int id) const;
    void setEnabled(int id, bool enabled);
    // Whether the user can choose the item: it and every submenu holding it are enabled.
    [[nodiscard]] bool isAvailable(int id) const;

    // Texts in the menu resource's form: "~" before the mnemonic letter and the
    // byte 0x08 before the key text.
    [[nodiscard]] QString itemText(int id) const;
    void setItemText(int id, const QString &text);

    static QString toQtText(const QString &resourceText);

signals:
    void command(int id);

private:
    QHash<int, QAction *> m_actions;
    QHash<int, QString> m_texts;
    // The submenu holding each item and each submenu, by its key in m_submenus (0: the bar).
    QHash<const QAction *, int> m_parents;
    QHash<int, QAction *> m_submenus;
};
