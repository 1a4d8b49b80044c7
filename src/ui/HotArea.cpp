/*
 * Makes a transparent widget into something to press: a left press followed by a left release
 * inside it emits clicked, and so does any key isPressKey accepts, with other keys passed on. It
 * paints only a focus frame, and only while it has the focus.
 */
#include "ui/HotArea.h"

#include "ui/AccessibleControls.h"
#include "ui/SkinParts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace moqian {

HotArea::HotArea(QWidget* parent) : QWidget(parent) {
    installAccessibleControls();
    setCursor(Qt::PointingHandCursor);
    // Nothing is filled behind it, so the skin's artwork under the area shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    // Reached with Tab; a click leaves the focus where the user was typing.
    setFocusPolicy(Qt::TabFocus);
}

void HotArea::paintEvent(QPaintEvent*) {
    if (!hasFocus())
        return;
    QPainter painter(this);
    skin::paintFocusFrame(painter, rect(), 5);
}

void HotArea::keyPressEvent(QKeyEvent* event) {
    if (!isPressKey(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    emit clicked();
}

void HotArea::mousePressEvent(QMouseEvent* event) {
    // A press with any other button clears the flag, so only a release that follows a left press
    // on this widget counts as a click.
    m_pressed = event->button() == Qt::LeftButton;
}

void HotArea::mouseReleaseEvent(QMouseEvent* event) {
    const bool inside = rect().contains(event->position().toPoint());
    if (m_pressed && event->button() == Qt::LeftButton && inside)
        emit clicked();
    m_pressed = false;
}

} // namespace moqian
