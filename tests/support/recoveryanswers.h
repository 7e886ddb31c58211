// Answers for the recovery dialog at start: what it lists, and what the user
// picks on each line before pressing OK (or Decide Later).
#pragma once

#include "ring/recoverydialog.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>
#include <optional>
#include <vector>

struct RecoveryListRow {
    QString name;
    QString edited;
    QString size;
    QString note;
    QStringList choices;
};

// choose: the choice for a line, or nothing to leave it as it is. later:
// Decide Later pressed instead of OK.
inline std::function<int(QDialog *)>
answerRecovery(const std::function<std::optional<RecoveryChoice>(const RecoveryListRow &)> &choose,
               std::vector<RecoveryListRow> *seen = nullptr, bool later = false)
{
    return [choose, seen, later](QDialog *dialog) {
        auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("recoveryList"));
        if (!list)
            qFatal("the recovery dialog has no list");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            auto *chooser = qobject_cast<QComboBox *>(list->itemWidget(item, list->columnCount() - 1));
            RecoveryListRow row{item->text(0), item->text(1), item->text(2), item->text(3), {}};
            for (int c = 0; chooser && c < chooser->count(); ++c)
                row.choices << chooser->itemText(c);
            if (seen)
                seen->push_back(row);
            const std::optional<RecoveryChoice> choice = choose(row);
            if (choice && chooser)
                chooser->setCurrentIndex(chooser->findData(int(*choice)));
        }
        dialog->findChild<QPushButton *>(later ? QStringLiteral("laterButton") : QStringLiteral("okButton"))
            ->click();
        return dialog->result();
    };
}

// The same choice on every line.
inline std::function<int(QDialog *)> answerRecoveryAll(RecoveryChoice choice,
                                                       std::vector<RecoveryListRow> *seen = nullptr)
{
    return answerRecovery([choice](const RecoveryListRow &) { return choice; }, seen);
}
