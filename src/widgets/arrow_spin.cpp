/*
 * Two auto-repeating arrow buttons, stacked in the widget's height, drive a clamped integer.
 * Clicks and wheel turns go through stepBy, which reports only real changes, while setValue stores
 * silently.
 */
#include "widgets/arrow_spin.h"

#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

namespace pw {

ArrowSpin::ArrowSpin(QWidget* parent, int minimum, int maximum)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), value_(minimum) {
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        // Keeps keyboard focus in the neighbouring entry when an arrow is clicked.
        b->setFocusPolicy(Qt::NoFocus);
        b->setIconSize(QSize(6, 6));
    }
    connect(up_, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void ArrowSpin::setValue(int value) { value_ = std::clamp(value, minimum_, maximum_); }

void ArrowSpin::stepBy(int steps) {
    const int next = std::clamp(value_ + steps, minimum_, maximum_);
    // At a limit a step changes nothing, and nothing is reported.
    if (next == value_) return;
    value_ = next;
    if (changed_) changed_(value_);
}

void ArrowSpin::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

void ArrowSpin::wheelEvent(QWheelEvent* event) {
    // A standard wheel notch is 120 units; a smaller delta rounds to zero steps and is still
    // accepted.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) stepBy(steps);
    event->accept();
}

}  // namespace pw
