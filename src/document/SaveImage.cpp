#include "document/SaveImage.h"

namespace moqian {

QString completeExtension(const QString& path, int fileTypeIndex) {
    if (path.isEmpty())
        return {};
    const QString tail = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (tail.contains(QLatin1Char('.')))
        return path;
    return path + (fileTypeIndex == 1 ? QStringLiteral(".bmp") : QStringLiteral(".jpg"));
}

PictureFormat savedFormatFor(const QString& path) {
    const std::optional<PictureFormat> format = pictureFormatFor(path);
    return format && *format != PictureFormat::Svg ? *format : PictureFormat::Bmp;
}

} // namespace moqian
