/*
 * Helpers for the window's save: one completes a name's missing extension, the other picks the
 * format a name is written in.
 */
#include "document/SaveImage.h"

namespace moqian {

QString completeExtension(const QString& path, const QString& extension) {
    if (path.isEmpty())
        return {};
    const QString tail = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (tail.contains(QLatin1Char('.')) || extension.isEmpty())
        return path;
    return path + QLatin1Char('.') + extension;
}

PictureFormat savedFormatFor(const QString& path) {
    const std::optional<PictureFormat> format = pictureFormatFor(path);
    // SVG falls to BMP as well, since writePicture does not write it.
    return format && *format != PictureFormat::Svg ? *format : PictureFormat::Bmp;
}

} // namespace moqian
