// Paints a line of the results list with its match marked: on a coloured
// ground and in bold, where the model's mark roles say.
#pragma once

#include <QStyledItemDelegate>

class MatchDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};
