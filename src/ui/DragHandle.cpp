/*
 * Keeps the handle's rectangle in twips as floats and moves the widget to the rounded pixel
 * rectangle after every change. A left-button press records the grab point in twips. Each move
 * with only the left button held shifts the rectangle by the pointer's travel from that point and
 * reports the whole-twip corner, and release ends the drag. nudge() reports its move the same way.
 */
#include "ui/DragHandle.h"

#include "app/Rounding.h"
#include "app/Units.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace moqian {

DragHandle::DragHandle(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    place();
}

void DragHandle::setRectTwips(const QRectF& rect) {
    m_left = float(rect.left());
    m_top = float(rect.top());
    m_width = float(rect.width());
    m_height = float(rect.height());
    place();
}

void DragHandle::setBorderVisible(bool visible) {
    m_border = visible;
    update();
}

void DragHandle::nudge(QPoint byTwips) {
    // Starting from the rounded corner keeps repeated nudges on whole twips, however fractional a
    // drag left the floats.
    const QPoint topLeft(roundHalfEven(m_left) + byTwips.x(), roundHalfEven(m_top) + byTwips.y());
    m_left = float(topLeft.x());
    m_top = float(topLeft.y());
    place();
    emit dragged(topLeft);
}

void DragHandle::place() {
    // lround rounds halves away from zero, unlike the roundHalfEven used for the reported corner.
    const auto px = [](float twips) { return int(std::lround(twips / kTwipsPerPixel)); };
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
    if (event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton)
        return;
    m_grabX = float(event->position().x() * kTwipsPerPixel);
    m_grabY = float(event->position().y() * kTwipsPerPixel);
    emit dragStarted();
}

void DragHandle::mouseMoveEvent(QMouseEvent* event) {
    // Only the left button alone drags; plain hovering and other buttons move nothing.
    if (event->buttons() != Qt::LeftButton)
        return;
    // The grab point stays fixed inside the handle, so the handle follows the pointer. For
    // example, grabbed 30 twips in with the pointer now 45 twips in, left grows by 15.
    m_left = m_left - m_grabX + float(event->position().x() * kTwipsPerPixel);
    m_top = m_top - m_grabY + float(event->position().y() * kTwipsPerPixel);
    place();
    emit dragged(QPoint(roundHalfEven(m_left), roundHalfEven(m_top)));
}

void DragHandle::mouseReleaseEvent(QMouseEvent*) {
    emit dragFinished();
}

} // namespace moqian
