#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>

// Right-clicks the widget and, once its context menu is up, clicks the entry with the given text
// (none: closes the menu). Gives the texts the menu offered.
inline QStringList pickFromContextMenu(QWidget* widget, const QString& entry) {
    QStringList offered;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            offered << action->text();
            if (action->text() == entry)
                chosen = action;
        }
        if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            menu->close();
    });
    const QPoint at = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    return offered;
}

// What a submenu of a context menu offered, and which of its entries was checked (empty: none).
struct SubmenuPick {
    QStringList offered;
    QString checked;
};

// Right-clicks the widget, opens the context menu's submenu with the given title and clicks its
// entry with the given text (none: closes the menus).
inline SubmenuPick pickFromContextSubmenu(QWidget* widget, const QString& submenu,
                                          const QString& entry) {
    SubmenuPick pick;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QMenu* sub = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == submenu && action->menu())
                sub = action->menu();
        if (!sub) {
            menu->close();
            return;
        }
        // Opens the submenu at once, as hovering its entry would after a moment.
        menu->setActiveAction(sub->menuAction());
        QAction* chosen = nullptr;
        for (QAction* action : sub->actions()) {
            pick.offered << action->text();
            if (action->isChecked())
                pick.checked = action->text();
            if (action->text() == entry)
                chosen = action;
        }
        if (chosen && sub->isVisible()) {
            QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(chosen).center());
        } else {
            sub->close();
            menu->close();
        }
    });
    const QPoint at = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    return pick;
}
