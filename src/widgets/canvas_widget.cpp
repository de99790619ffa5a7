/*
 * Holds a QImage that core code draws into through a Surface and paints it inset by the border.
 * Every mouse event goes to one handler, with coordinates shifted into the image and Qt buttons
 * turned into the core's button bits. Mouse tracking is on, so moves are reported with no button
 * held.
 */
#include "widgets/canvas_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace pw {

int buttonBit(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return LeftButton;
        case Qt::RightButton: return RightButton;
        case Qt::MiddleButton: return MiddleButton;
        default: return NoButton;
    }
}

int heldButtons(Qt::MouseButtons buttons) {
    int held = NoButton;
    if (buttons & Qt::LeftButton) held |= LeftButton;
    if (buttons & Qt::RightButton) held |= RightButton;
    if (buttons & Qt::MiddleButton) held |= MiddleButton;
    return held;
}

CanvasWidget::CanvasWidget(QWidget* parent, int width, int height, bool sunkenBorder)
    : QFrame(parent), border_(sunkenBorder ? 2 : 0) {
    if (sunkenBorder) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    }
    // The full widget size is given, so the border comes off both sides: 100 x 50 with a sunken
    // border gives a 96 x 46 image.
    setDrawableSize(width - 2 * border_, height - 2 * border_);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::setDrawableSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    setFixedSize(width + 2 * border_, height + 2 * border_);
    // The same size keeps the existing image and its pixels.
    if (image_.width() == width && image_.height() == height) return;
    image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(Qt::black);
}

Surface CanvasWidget::surface() {
    // The Surface points into the image's own pixels; setDrawableSize with a new size replaces the
    // image, so a Surface taken before must not be used after.
    return Surface(reinterpret_cast<Pixel*>(image_.bits()), image_.width(), image_.height(),
                   static_cast<int>(image_.bytesPerLine() / sizeof(Pixel)));
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(border_, border_, image_);
}

void CanvasWidget::report(CanvasAction action, QMouseEvent* event) {
    if (!handler_) return;
    const QPoint p = event->position().toPoint();
    // held is every button down during the event; button is the one that caused a press or
    // release.
    handler_(action, p.x() - border_, p.y() - border_, heldButtons(event->buttons()), buttonBit(event->button()));
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) { report(CanvasAction::Press, event); }
void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) { report(CanvasAction::Release, event); }
void CanvasWidget::mouseMoveEvent(QMouseEvent* event) { report(CanvasAction::Move, event); }
void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) { report(CanvasAction::DoubleClick, event); }

}  // namespace pw
