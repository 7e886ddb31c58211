/*
 * Lays two arrow buttons side by side and turns their clicks into command ids on one signal, which
 * the main window connects to its availability check.
 */
#include "app/ringbuttons.h"

#include "app/ringarrowbutton.h"
#include "core/commandids.h"

#include <QHBoxLayout>

RingButtons::RingButtons(QWidget *parent)
    : QWidget(parent), m_left(new RingArrowButton(RingArrowButton::Left, this)),
      m_right(new RingArrowButton(RingArrowButton::Right, this))
{
    setObjectName(QStringLiteral("ringButtons"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(0);
    layout->addWidget(m_left);
    layout->addWidget(m_right);
    connect(m_left, &QAbstractButton::clicked, this, [this] { emit command(CmdRingButtonLeft); });
    // These ids are separate from the menu's CmdFileRingLeft and CmdFileRingRight.
    connect(m_right, &QAbstractButton::clicked, this, [this] { emit command(CmdRingButtonRight); });
    // They start disabled, as they do with one document.
    setEnabled(false);
}
