#include "cli/OutputFile.h"

#include "document/PngEncoder.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

namespace moqian {

QStringList supportedExtensions() {
    return {QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("jpg"),
            QStringLiteral("jpeg"), QStringLiteral("bmp")};
}

bool keepsTransparency(const QString& extension) {
    return extension == QLatin1String("png") || isSvg(extension);
}

bool isSvg(const QString& extension) {
    return extension == QLatin1String("svg");
}

QString extensionOf(const QString& path) {
    return QFileInfo(path).suffix().toLower();
}

std::optional<QString> outputProblem(const QString& path, bool transparent, bool vectorAllowed) {
    const QString extension = extensionOf(path);
    QStringList supported = supportedExtensions();
    if (!vectorAllowed)
        supported.removeAll(QStringLiteral("svg"));
    if (!supported.contains(extension))
        return QStringLiteral("%1: unsupported file type \"%2\"; supported: .%3")
            .arg(path, extension, supported.join(QStringLiteral(", .")));
    if (transparent && !keepsTransparency(extension))
        return QStringLiteral("%1: .%2 keeps no transparency; use .png or .svg")
            .arg(path, extension);
    return std::nullopt;
}

namespace {

// Writes through a file of its own and removes what a failed write left. No flush to disk per
// file: a batch writes thousands and the system's own write-back is safe enough for pictures.
template <typename Write> bool writeWhole(const QString& path, Write write) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = write(file);
    file.close();
    if (written && file.error() == QFileDevice::NoError)
        return true;
    file.remove();
    return false;
}

} // namespace

bool writeImage(const QString& path, const QImage& image) {
    if (extensionOf(path) == QLatin1String("png")) {
        const QByteArray png = encodePng(image);
        return !png.isEmpty() && writeBytes(path, png);
    }
    return writeWhole(path, [&](QFile& file) {
        return QImageWriter(&file, extensionOf(path).toLatin1()).write(image);
    });
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    return writeWhole(path, [&](QFile& file) { return file.write(bytes) == bytes.size(); });
}

} // namespace moqian
