/*
 * Builds the clipboard contents for a picture and hands them to the system clipboard.
 * pictureMimeData creates the data on the heap; writeClipboard then owns it, giving it away or
 * deleting it.
 */
#include "desktop/Clipboard.h"

#include "document/PngEncoder.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace moqian {

bool writeClipboard(QMimeData* data) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        // With no clipboard to take the data over, it is deleted here.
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
    data->setData(QStringLiteral("image/png"), encodePng(transparentPicture));
    return data;
}

} // namespace moqian
