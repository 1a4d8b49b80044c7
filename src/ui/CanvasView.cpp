#include "ui/CanvasView.h"

#include "app/Units.h"
#include "render/ImageCanvas.h"
#include "ui/SkinParts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

namespace moqian {

CanvasView::CanvasView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void CanvasView::showCanvas(const ImageCanvas& canvas, qreal ratio) {
    m_canvas = &canvas;
    m_ratio = ratio;
    update();
}

void CanvasView::showFrame(const QImage* frame, const QRect& changed) {
    const bool same = frame && frame == m_frame;
    m_frame = frame;
    if (!same) {
        update();
        return;
    }
    // Device pixels to logical ones, rounded outwards.
    const QRectF device(changed);
    const QRectF logical(device.topLeft() / m_ratio, device.size() / m_ratio);
    if (!changed.isEmpty())
        update(logical.toAlignedRect().adjusted(-1, -1, 1, 1));
}

void CanvasView::checkDensity() {
    if (m_canvas && !qFuzzyCompare(m_ratio, devicePixelRatioF()))
        emit densityChanged();
}

bool CanvasView::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal)
        checkDensity();
    return QWidget::event(event);
}

void CanvasView::paintEvent(QPaintEvent*) {
    // Every change of density repaints the window, so this also catches the changes that come
    // without a screen change (a new scale factor on the same screen).
    checkDensity();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_canvas)
        return;
    const QImage& image = m_frame ? *m_frame : m_canvas->image();
    // A read-only view of the pixels with the density attached: no copy, and device pixel for
    // device pixel on the screen.
    QImage shown(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                 image.format());
    shown.setDevicePixelRatio(m_ratio);
    painter.drawImage(QPointF(0, 0), shown);
    if (hasFocus()) {
        skin::paintFocusFrame(painter, rect(), 0);
        skin::paintFocusCorners(painter, rect(), 14);
    }
}

void CanvasView::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int step = int((modifiers == Qt::ShiftModifier ? 10 : 1) * kTwipsPerPixel);
    QPoint by;
    switch (event->key()) {
    case Qt::Key_Left:
        by = {-step, 0};
        break;
    case Qt::Key_Right:
        by = {step, 0};
        break;
    case Qt::Key_Up:
        by = {0, -step};
        break;
    case Qt::Key_Down:
        by = {0, step};
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    emit nudged(by);
}

} // namespace moqian
