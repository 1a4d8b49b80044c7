/*
 * Registers an accessibility factory with Qt. It gives HotArea and ColorSwatch widgets an
 * interface whose press action emits the widget's clicked signal, and whose role is asked for at
 * each query. Every other object gets nullptr. isPressKey is the matching keyboard test for a
 * focused control.
 */
#include "ui/AccessibleControls.h"

#include "ui/ColorSwatch.h"
#include "ui/HotArea.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <functional>

namespace moqian {

namespace {

// A widget that acts when pressed: the press action runs its click. The role is asked anew
// each time, as the interface may be made before the window says which areas are links.
class PressableWidget : public QAccessibleWidget {
  public:
    PressableWidget(QWidget* widget, std::function<QAccessible::Role()> role,
                    std::function<void()> press)
        : QAccessibleWidget(widget), m_role(std::move(role)), m_press(std::move(press)) {}

    QAccessible::Role role() const override { return m_role(); }
    QStringList actionNames() const override {
        // The press action comes before the base widget's own actions.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        // Any other action name goes to the base widget's handling.
        if (name == pressAction())
            m_press();
        else
            QAccessibleWidget::doAction(name);
    }

  private:
    std::function<QAccessible::Role()> m_role;
    std::function<void()> m_press;
};

QAccessibleInterface* accessibleControl(const QString&, QObject* object) {
    // The lambda reads isLink() at each query, so a later change of the area's role is reported.
    if (auto* area = qobject_cast<HotArea*>(object))
        return new PressableWidget(
            area, [area] { return area->isLink() ? QAccessible::Link : QAccessible::Button; },
            [area] { emit area->clicked(); });
    if (auto* swatch = qobject_cast<ColorSwatch*>(object))
        return new PressableWidget(
            swatch, [] { return QAccessible::Button; }, [swatch] { emit swatch->clicked(); });
    // Returning nullptr leaves other objects to the interfaces Qt would otherwise make.
    return nullptr;
}

} // namespace

void installAccessibleControls() {
    // A function-local static runs its initialiser only once, even across threads, so repeated
    // calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControl);
        return true;
    }();
    Q_UNUSED(installed);
}

bool isPressKey(const QKeyEvent* event) {
    const int key = event->key();
    // Only the keypad flag is ignored, so keypad Enter counts while Shift+Space does not.
    // Auto-repeat is rejected, so a held key presses once.
    const bool alone = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return alone && !event->isAutoRepeat() &&
           (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space);
}

} // namespace moqian
