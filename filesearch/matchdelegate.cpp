/*
 * Draws a result line in two stages: the style paints the item without its text, then the text
 * goes on top as the parts before, in and after the match. The mark roles of the index supply the
 * split. Lines without a mark take the base class's path.
 */
#include "filesearch/matchdelegate.h"

#include "filesearch/resultsmodel.h"

#include <QApplication>
#include <QPainter>

void MatchDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const
{
    const int markLength = index.data(ResultsModel::MarkLengthRole).toInt();
    // An index with no mark data also lands here, since an invalid QVariant converts to 0.
    if (markLength <= 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    // Emptied after the copy is taken; otherwise the style would draw the text too, beneath the
    // runs.
    item.text.clear();
    const QWidget *widget = item.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // The ground, the selection and the focus as for any line, then the text in three runs.
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area =
        style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(margin, 0, -margin, 0);
    const int markStart = index.data(ResultsModel::MarkStartRole).toInt();
    const bool selected = item.state & QStyle::State_Selected;
    const QColor ink = item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    QFont bold = item.font;
    bold.setBold(true);

    painter->save();
    painter->setClipRect(area);
    int x = area.left();
    auto run = [&](const QString &part, bool marked) {
        const QFont &font = marked ? bold : item.font;
        // Measured in the font it is drawn with, as bold is usually wider; the next run starts
        // where this one ends.
        const int width = QFontMetrics(font).horizontalAdvance(part);
        const QRect box(x, area.top(), width, area.height());
        if (marked) {
            painter->fillRect(box, QColor(255, 214, 64));
            painter->setPen(Qt::black);
        } else {
            painter->setPen(ink);
        }
        painter->setFont(font);
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, part);
        x += width;
    };
    // With "int foo;", start 4 and length 3, the runs are "int ", "foo" and ";".
    run(text.left(markStart), false);
    run(text.mid(markStart, markLength), true);
    run(text.mid(markStart + markLength), false);
    painter->restore();
}
