#include "desktop/ColorDialog.h"

#include <QColorDialog>
#include <QGuiApplication>
#include <QScreen>

namespace moqian {

QPoint centredOn(const QRect& screen, const QSize& window) {
    return {screen.x() + (screen.width() - window.width()) / 2,
            screen.y() + (screen.height() - window.height()) / 2};
}

ColorDialogAnswer runColorDialog(QWidget* owner, const QColor& initial) {
    // Custom colours are not kept from one opening to the next.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, Qt::black);
    QColorDialog dialog(initial, owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.adjustSize();
    // Moving before showing keeps Qt from centring it over the main window instead.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog.move(centredOn(screen->geometry(), dialog.frameGeometry().size()));
    const int result = dialog.exec();
    return {result, dialog.selectedColor()};
}

} // namespace moqian
