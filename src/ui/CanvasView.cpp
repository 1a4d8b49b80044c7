#include "ui/CanvasView.h"

#include "render/ImageCanvas.h"

#include <QEvent>
#include <QPainter>

namespace moqian {

CanvasView::CanvasView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::TabFocus);
}

void CanvasView::showCanvas(const ImageCanvas& canvas, qreal ratio) {
    m_canvas = &canvas;
    m_ratio = ratio;
    update();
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
    const QImage& image = m_canvas->image();
    // A read-only view of the pixels with the density attached: no copy, and device pixel for
    // device pixel on the screen.
    QImage shown(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                 image.format());
    shown.setDevicePixelRatio(m_ratio);
    painter.drawImage(QPointF(0, 0), shown);
}

} // namespace moqian
