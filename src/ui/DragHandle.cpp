#include "ui/DragHandle.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace moqian {

namespace {

int buttonValue(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

} // namespace

DragHandle::DragHandle(QWidget* parent, double twipsPerPixel)
    : QWidget(parent), m_twipsPerPixel(twipsPerPixel) {
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    place();
}

void DragHandle::moveOverlay(double left, double top, double width, double height) {
    m_left = float(left);
    m_top = float(top);
    m_width = float(width);
    m_height = float(height);
    place();
}

void DragHandle::setLeftTop(float left, float top) {
    m_left = left;
    m_top = top;
    place();
}

void DragHandle::setBorderVisible(bool visible) {
    m_border = visible;
    update();
}

void DragHandle::place() {
    const auto px = [this](float twips) { return int(std::lround(twips / m_twipsPerPixel)); };
    // A negative width (a very small size with many characters) shows as an empty handle.
    setGeometry(px(m_left), px(m_top), std::max(0, px(m_width)), std::max(0, px(m_height)));
}

void DragHandle::paintEvent(QPaintEvent*) {
    if (!m_border)
        return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void DragHandle::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position() * m_twipsPerPixel;
    emit mouseDown(buttonValue(event->button()), float(at.x()), float(at.y()));
}

void DragHandle::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position() * m_twipsPerPixel;
    emit mouseMove(buttonValue(event->buttons()), float(at.x()), float(at.y()));
}

void DragHandle::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = event->position() * m_twipsPerPixel;
    emit mouseUp(buttonValue(event->button()), float(at.x()), float(at.y()));
}

} // namespace moqian
