/*
 * Paints a square arrow button from filled paths and a polygon, with no image behind it.
 * paintEvent() fits the largest centred square into the widget and measures everything in units of
 * 1/22 of its side, so border and triangle scale together. The enabled and pressed states choose
 * the brushes, and the direction mirrors one shared triangle.
 */
#include "app/ringarrowbutton.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The picture is drawn on a grid of this many units a side.
constexpr qreal kGrid = 22.0;

const QColor kFace(0xC0, 0xC0, 0xC0);
const QColor kLight(0xFF, 0xFF, 0xFF);
const QColor kShadow(0x80, 0x80, 0x80);
const QColor kHighlight(0xDD, 0xDD, 0xDD);
const QColor kDark(0x00, 0x00, 0x00);
const QColor kCyan(0x00, 0x80, 0x80);

// A frame band along two edges of a square: top and left, or bottom and right.
QPainterPath band(qreal side, qreal inset, qreal width, bool topLeft)
{
    // With side 22, inset 0 and width 1, the top left band runs (0,0), (22,0), (21,1), (1,1),
    // (1,21), (0,22). Its slanted ends meet those of the opposite band along the diagonal, so the
    // two colours join in a mitre without overlapping.
    const qreal a = inset;
    const qreal b = side - inset;
    QPainterPath path;
    if (topLeft) {
        path.moveTo(a, a);
        path.lineTo(b, a);
        path.lineTo(b - width, a + width);
        path.lineTo(a + width, a + width);
        path.lineTo(a + width, b - width);
        path.lineTo(a, b);
    } else {
        path.moveTo(b, b);
        path.lineTo(a, b);
        path.lineTo(a + width, b - width);
        path.lineTo(b - width, b - width);
        path.lineTo(b - width, a + width);
        path.lineTo(b, a);
    }
    path.closeSubpath();
    return path;
}

} // namespace

RingArrowButton::RingArrowButton(Direction direction, QWidget *parent)
    : QAbstractButton(parent), m_direction(direction)
{
    // A click leaves the keyboard focus in the document.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setObjectName(direction == Left ? QStringLiteral("ringLeftButton") : QStringLiteral("ringRightButton"));
    setToolTip(direction == Left ? tr("Ring Left") : tr("Ring Right"));
}

QSize RingArrowButton::sizeHint() const
{
    // As tall as a menu bar item, and square.
    const int side = fontMetrics().height() + 6;
    // A font height of 16 gives a side of 22, one pixel per grid unit.
    return QSize(side, side);
}

QSize RingArrowButton::minimumSizeHint() const
{
    return QSize(12, 12);
}

void RingArrowButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    p.translate((width() - side) / 2, (height() - side) / 2);
    const qreal u = side / kGrid;
    const bool enabled = isEnabled();
    // A button disabled while held is drawn flat, not sunken.
    const bool down = enabled && isDown();
    const QBrush checker(kCyan, Qt::Dense4Pattern);

    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(0, 0, side, side), kFace);
    // Outer band dark and light, inner band shadow and white: raised; swapped: sunken.
    if (enabled) {
        p.setBrush(down ? kDark : kLight);
        p.drawPath(band(side, 0, u, true));
        p.setBrush(down ? kLight : kDark);
        p.drawPath(band(side, 0, u, false));
        p.setBrush(down ? kShadow : kHighlight);
        p.drawPath(band(side, u, u, true));
        p.setBrush(down ? kHighlight : kShadow);
        p.drawPath(band(side, u, u, false));
    } else {
        p.setBrush(checker);
        // Two units wide, covering the same frame as the outer and inner bands of the enabled
        // state.
        p.drawPath(band(side, 0, 2 * u, true));
        p.drawPath(band(side, 0, 2 * u, false));
    }

    // The triangle, pointing left; mirrored for the right arrow.
    const qreal shift = down ? u : 0;
    QPolygonF arrow;
    arrow << QPointF(6 * u, 11 * u) << QPointF(15 * u, 5 * u) << QPointF(15 * u, 17 * u);
    if (m_direction == Right) {
        // Mirrored about the square's middle: the tip moves from 6 to 16 units, the base from 15
        // to 7.
        for (QPointF &point : arrow)
            point.setX(side - point.x());
    }
    // Pressed, the arrow moves one unit right and down along with the sunken border.
    arrow.translate(shift, shift);
    if (enabled) {
        p.setBrush(kCyan);
        // At least one pixel wide, so the outline survives when a unit is smaller than that.
        p.setPen(QPen(kDark, qMax<qreal>(1.0, u), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
        p.setBrush(checker);
        p.setPen(QPen(QBrush(kCyan, Qt::Dense4Pattern), qMax<qreal>(1.0, u)));
    }
    p.drawPolygon(arrow);
}
