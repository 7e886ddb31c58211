// A grid of colour swatches of which one is selected, picked with the mouse
// or the arrow keys.
#pragma once

#include <QColor>
#include <QVector>
#include <QWidget>

class SwatchGrid : public QWidget {
    Q_OBJECT

public:
    explicit SwatchGrid(QWidget *parent = nullptr);

    // Rows and columns count from 0; a new grid is black with item (0, 0) selected.
    void setGridSize(int rows, int columns);
    [[nodiscard]] int rows() const { return m_rows; }
    [[nodiscard]] int columns() const { return m_columns; }
    void setColour(int row, int column, QRgb colour);
    [[nodiscard]] QRgb colour(int row, int column) const;
    // Selects an item without reporting it.
    void select(int row, int column);
    [[nodiscard]] int selectedRow() const { return m_row; }
    [[nodiscard]] int selectedColumn() const { return m_column; }
    // The first item, row by row, that holds the colour; false when none does.
    bool find(QRgb colour, int *row, int *column) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    // The user picked an item (also the one already selected).
    void picked(int row, int column);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    [[nodiscard]] int cellExtent() const;
    [[nodiscard]] QRect cellRect(int row, int column) const;
    void pick(int row, int column);

    int m_rows = 1;
    int m_columns = 1;
    QVector<QRgb> m_colours{qRgb(0, 0, 0)};
    int m_row = 0;
    int m_column = 0;
};
