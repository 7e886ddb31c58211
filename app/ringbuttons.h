// The two ring arrows at the right end of the menu bar, where the window
// manager's title bar has no room for them. A click sends its ring command.
#pragma once

#include <QWidget>

class RingArrowButton;

class RingButtons : public QWidget {
    Q_OBJECT

public:
    explicit RingButtons(QWidget *parent = nullptr);

    [[nodiscard]] RingArrowButton *leftButton() const { return m_left; }
    [[nodiscard]] RingArrowButton *rightButton() const { return m_right; }

signals:
    void command(int id);

private:
    RingArrowButton *m_left;
    RingArrowButton *m_right;
};
