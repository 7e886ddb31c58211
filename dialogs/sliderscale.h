// The texts written under the tick marks of a horizontal slider, one for each
// of its positions.
#pragma once

#include <QPointer>
#include <QSlider>
#include <QStringList>
#include <QWidget>

class SliderScale : public QWidget {
    Q_OBJECT

public:
    explicit SliderScale(QWidget *parent = nullptr);

    void setSlider(QSlider *slider);
    void setTexts(const QStringList &texts);
    [[nodiscard]] QStringList texts() const { return m_texts; }
    // The text under the slider's current position.
    [[nodiscard]] QString currentText() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] int tickX(int value) const;

    QPointer<QSlider> m_slider;
    QPointer<QObject> m_sliderObject; // the same, for comparing what the event filter sees
    QStringList m_texts;
};
