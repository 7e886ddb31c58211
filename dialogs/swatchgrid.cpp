/*
 * Keeps a grid of opaque colours in one array, row after row, and paints it with one cell marked
 * as selected. Left clicks and arrow keys end in pick, which selects and then emits the signal,
 * while a direct call of select stays silent. Setting the grid size discards colours and
 * selection, so it has to come before the cells are filled.
 */
#include "dialogs/swatchgrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

SwatchGrid::SwatchGrid(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void SwatchGrid::setGridSize(int rows, int columns)
{
    // At least one row and column remain, so the selection at (0, 0) exists and cellRect never
    // divides by zero.
    m_rows = qMax(rows, 1);
    m_columns = qMax(columns, 1);
    m_colours = QVector<QRgb>(m_rows * m_columns, qRgb(0, 0, 0));
    m_row = m_column = 0;
    updateGeometry();
    update();
}

void SwatchGrid::setColour(int row, int column, QRgb colour)
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return;
    // Alpha is forced to opaque, so 0x00102030 is stored as 0xFF102030. The search in find treats
    // its argument the same way, hence alpha never decides a match.
    m_colours[row * m_columns + column] = colour | 0xFF000000u;
    update();
}

QRgb SwatchGrid::colour(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return qRgb(0, 0, 0);
    return m_colours.at(row * m_columns + column);
}

void SwatchGrid::select(int row, int column)
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return;
    m_row = row;
    m_column = column;
    update();
}

bool SwatchGrid::find(QRgb colour, int *row, int *column) const
{
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            if ((colour | 0xFF000000u) == this->colour(r, c)) {
                *row = r;
                *column = c;
                return true;
            }
        }
    }
    // Without a match the caller's row and column are left untouched.
    return false;
}

int SwatchGrid::cellExtent() const
{
    return fontMetrics().height() * 3 / 2 + 6;
}

QSize SwatchGrid::sizeHint() const
{
    return QSize(m_columns * cellExtent(), m_rows * cellExtent());
}

QSize SwatchGrid::minimumSizeHint() const
{
    return sizeHint();
}

QRect SwatchGrid::cellRect(int row, int column) const
{
    // Each edge is multiplied before it is divided, so neighbours share edges and no gap is left
    // at the far side: a width of 100 with 3 columns gives the edges 0, 33, 66 and 100.
    const int x0 = column * width() / m_columns;
    const int x1 = (column + 1) * width() / m_columns;
    const int y0 = row * height() / m_rows;
    const int y1 = (row + 1) * height() / m_rows;
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

void SwatchGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &pal = palette();
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            const QRect cell = cellRect(r, c);
            const QRect swatch = cell.adjusted(4, 4, -4, -4);
            painter.fillRect(swatch, QColor(colour(r, c)));
            painter.setPen(pal.color(QPalette::Mid));
            // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so it
            // is drawn on a smaller one to stay on the swatch.
            painter.drawRect(swatch.adjusted(0, 0, -1, -1));
            if (r == m_row && c == m_column) {
                painter.setPen(QPen(pal.color(QPalette::Highlight), 2));
                painter.drawRect(cell.adjusted(1, 1, -1, -1));
            }
        }
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = cellRect(m_row, m_column).adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void SwatchGrid::pick(int row, int column)
{
    select(row, column);
    emit picked(row, column);
}

void SwatchGrid::mousePressEvent(QMouseEvent *event)
{
    // The size test guards the divisions below.
    if (event->button() != Qt::LeftButton || width() <= 0 || height() <= 0)
        return;
    const QPoint p = event->position().toPoint();
    const int column = qBound(0, p.x() * m_columns / width(), m_columns - 1);
    const int row = qBound(0, p.y() * m_rows / height(), m_rows - 1);
    pick(row, column);
}

void SwatchGrid::keyPressEvent(QKeyEvent *event)
{
    int row = m_row;
    int column = m_column;
    switch (event->key()) {
    case Qt::Key_Left:
        column = qMax(column - 1, 0);
        break;
    case Qt::Key_Right:
        column = qMin(column + 1, m_columns - 1);
        break;
    case Qt::Key_Up:
        row = qMax(row - 1, 0);
        break;
    case Qt::Key_Down:
        row = qMin(row + 1, m_rows - 1);
        break;
    default:
        // The base class ignores the keys not used here, which lets them travel on to the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    // At an edge the position is unchanged and nothing is emitted, unlike a click on the selected
    // cell.
    if (row != m_row || column != m_column)
        pick(row, column);
}
