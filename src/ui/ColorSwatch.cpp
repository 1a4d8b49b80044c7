/*
 * A focusable colour square. It fills itself with its colour and adds the skin's focus frame while
 * focused. It emits clicked() for the keys isPressKey accepts, or for a left-button release inside
 * itself.
 */
#include "ui/ColorSwatch.h"

#include "ui/AccessibleControls.h"
#include "ui/SkinParts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace moqian {

ColorSwatch::ColorSwatch(QWidget* parent) : QWidget(parent) {
    installAccessibleControls();
    setFocusPolicy(Qt::TabFocus);
}

void ColorSwatch::setColor(const QColor& color) {
    m_color = color;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    if (hasFocus())
        skin::paintFocusFrame(painter, rect(), 3);
}

void ColorSwatch::keyPressEvent(QKeyEvent* event) {
    if (!isPressKey(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    emit clicked();
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the square cancels the click, as it does on a push button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace moqian
