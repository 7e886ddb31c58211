/*
 * Draws a row of labels that line up with the handle positions of a slider. The slider and the
 * texts are set separately, in either order; painting pairs text i with the value minimum + i and
 * asks the slider's style where the handle sits at that value. An event filter on the slider
 * repaints the labels when it is moved or resized.
 */
#include "dialogs/sliderscale.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

SliderScale::SliderScale(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SliderScale::setSlider(QSlider *slider)
{
    // The former slider loses the filter first, or its moves would go on repainting this widget. A
    // null slider leaves the scale blank.
    if (m_slider)
        m_slider->removeEventFilter(this);
    m_slider = slider;
    m_sliderObject = slider;
    if (m_slider)
        m_slider->installEventFilter(this);
    updateGeometry();
    update();
}

void SliderScale::setTexts(const QStringList &texts)
{
    m_texts = texts;
    updateGeometry();
    update();
}

QString SliderScale::currentText() const
{
    if (!m_slider)
        return QString();
    // With a minimum of 5 and a value of 7 this is text 2; a position beyond the list gives an
    // empty string.
    return m_texts.value(m_slider->value() - m_slider->minimum());
}

QSize SliderScale::sizeHint() const
{
    int widest = 0;
    for (const QString &text : m_texts)
        widest = qMax(widest, fontMetrics().horizontalAdvance(text));
    const int gap = fontMetrics().averageCharWidth() * 2;
    return QSize(int(m_texts.size()) * (widest + gap), fontMetrics().height() + 2);
}

QSize SliderScale::minimumSizeHint() const
{
    return sizeHint();
}

// Where the slider draws the tick of a value, in this widget's coordinates:
// the arm's centre at that value, as the style places it.
int SliderScale::tickX(int value) const
{
    QStyleOptionSlider option;
    option.initFrom(m_slider);
    option.orientation = m_slider->orientation();
    option.minimum = m_slider->minimum();
    option.maximum = m_slider->maximum();
    option.sliderPosition = value;
    option.sliderValue = value;
    option.tickPosition = m_slider->tickPosition();
    option.tickInterval = m_slider->tickInterval();
    // Right-to-left layout already mirrors a horizontal slider, so an inverted appearance on top
    // of it cancels out.
    option.upsideDown = m_slider->invertedAppearance() != (m_slider->layoutDirection() == Qt::RightToLeft);
    option.subControls = QStyle::SC_SliderHandle;
    const QRect handle =
        m_slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, m_slider);
    return mapFromGlobal(m_slider->mapToGlobal(handle.center())).x();
}

void SliderScale::paintEvent(QPaintEvent *)
{
    if (!m_slider)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics = fontMetrics();
    for (int i = 0; i < m_texts.size(); ++i) {
        const int value = m_slider->minimum() + i;
        if (value > m_slider->maximum())
            break;
        const int w = metrics.horizontalAdvance(m_texts.at(i));
        // A text 30 wide at tick 5 would start at -10 and is moved to 0. The inner qMax keeps the
        // upper bound from falling below 0 when the text is wider than the widget.
        const int x = qBound(0, tickX(value) - w / 2, qMax(0, width() - w));
        painter.drawText(QRect(x, 0, w, height()), Qt::AlignLeft | Qt::AlignVCenter, m_texts.at(i));
    }
}

bool SliderScale::eventFilter(QObject *watched, QEvent *event)
{
    // Compared as a QObject: a slider being destroyed is no longer a QSlider.
    const bool moved = event->type() == QEvent::Resize || event->type() == QEvent::Move;
    if (moved && watched == static_cast<QObject *>(m_sliderObject))
        update();
    return QWidget::eventFilter(watched, event);
}
