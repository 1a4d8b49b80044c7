#pragma once

#include <QImage>
#include <functional>

class QMimeData;

namespace moqian {

// Hands the data to the system clipboard (which takes it over); false when the clipboard would not
// take it. Tests put their own in its place.
using ClipboardWriter = std::function<bool(QMimeData* data)>;

bool writeClipboard(QMimeData* data);

// The picture as programs paste it: an image, and PNG data with a transparent ground for those
// that read it.
QMimeData* pictureMimeData(const QImage& picture, const QImage& transparentPicture);

} // namespace moqian
