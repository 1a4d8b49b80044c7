#include "ui/Skin.h"

#include <QPainter>

namespace moqian {

QPixmap paintSkin(qreal devicePixelRatio) {
    QPixmap pixmap(QSize(720, 460) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(QColor(40, 36, 34));
    return pixmap;
}

QIcon appIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor(0, 128, 128));
    return QIcon(pixmap);
}

} // namespace moqian
