// One ring arrow of the menu bar's corner: a dark cyan triangle with a black
// outline on a light grey face with a raised border; sunken while pressed;
// arrow and border in a grey and cyan checker while disabled. Drawn as
// shapes, so it stays sharp at any size and scale.
#pragma once

#include <QAbstractButton>

class RingArrowButton : public QAbstractButton {
    Q_OBJECT

public:
    enum Direction { Left, Right };

    explicit RingArrowButton(Direction direction, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Direction m_direction;
};
