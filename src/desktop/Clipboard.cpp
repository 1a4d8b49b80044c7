#include "desktop/Clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace moqian {

bool writeClipboard(QMimeData* data) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        delete data;
        return false;
    }
    clipboard->setMimeData(data);
    // A clipboard that refused the data gives back something else, or nothing.
    const QMimeData* held = clipboard->mimeData();
    return held && held->hasFormat(QStringLiteral("image/png"));
}

QMimeData* pictureMimeData(const QImage& picture, const QImage& transparentPicture) {
    auto* data = new QMimeData;
    data->setImageData(picture);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    transparentPicture.save(&buffer, "PNG");
    data->setData(QStringLiteral("image/png"), png);
    return data;
}

} // namespace moqian
