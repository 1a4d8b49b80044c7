#include "ui/PictureCache.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace moqian {

namespace {

// The file's first bytes; a change of the layout below changes them.
constexpr quint32 kMagic = 0x6d71706b; // "mqpk"
constexpr quint32 kLayoutVersion = 1;

QString& cacheFolder() {
    static QString folder;
    return folder;
}

// Everything in the key and the pixel layout, written before the pixels and compared on reading.
QByteArray header(const PictureKey& key, const QImage& image) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kLayoutVersion << key.name << key.logicalSize << key.devicePixelRatio
        << key.stamp << image.size() << quint32(image.format()) << qint64(image.bytesPerLine());
    return bytes;
}

// The image a cached picture of this key must have: only its pixels are unknown.
QImage blankFor(const PictureKey& key, QImage::Format format) {
    const QSize pixels = (QSizeF(key.logicalSize) * key.devicePixelRatio).toSize();
    return QImage(pixels, format);
}

} // namespace

QString PictureKey::fileName() const {
    return QStringLiteral("%1-%2x%3@%4.pixels")
        .arg(name)
        .arg(logicalSize.width())
        .arg(logicalSize.height())
        .arg(devicePixelRatio);
}

QImage PictureCache::find(const PictureKey& key) const {
    QFile file(QDir(m_folder).filePath(key.fileName()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The format is the one thing read before comparing: it sits at a known place in the header.
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, version = 0;
    in >> magic >> version;
    if (magic != kMagic || version != kLayoutVersion)
        return {};
    QString name;
    QSize logicalSize, pixelSize;
    qreal ratio = 0;
    QByteArray stamp;
    quint32 format = 0;
    in >> name >> logicalSize >> ratio >> stamp >> pixelSize >> format;
    if (in.status() != QDataStream::Ok || format == QImage::Format_Invalid ||
        format >= QImage::NImageFormats)
        return {};
    QImage image = blankFor(key, QImage::Format(format));
    if (image.isNull() || !file.seek(0))
        return {};
    const QByteArray expected = header(key, image);
    if (file.read(expected.size()) != expected ||
        file.size() != expected.size() + image.sizeInBytes())
        return {};
    if (file.read(reinterpret_cast<char*>(image.bits()), image.sizeInBytes()) !=
        image.sizeInBytes())
        return {};
    image.setDevicePixelRatio(key.devicePixelRatio);
    return image;
}

bool PictureCache::store(const PictureKey& key, const QImage& image) const {
    if (image.isNull() || image.size() != blankFor(key, image.format()).size() ||
        !QDir().mkpath(m_folder))
        return false;
    // Written whole under another name and then renamed: a reader never sees half a picture.
    QSaveFile file(QDir(m_folder).filePath(key.fileName()));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(header(key, image));
    file.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    return file.commit();
}

void setPictureCacheFolder(const QString& folder) {
    cacheFolder() = folder;
}

QString pictureCacheFolder() {
    return cacheFolder();
}

QImage cachedPicture(const PictureKey& key, const std::function<QImage()>& paint) {
    if (cacheFolder().isEmpty())
        return paint();
    const PictureCache cache(cacheFolder());
    if (QImage image = cache.find(key); !image.isNull())
        return image;
    QImage image = paint();
    cache.store(key, image);
    return image;
}

QByteArray programStamp() {
    // Taken once: a program replaced on disk while it runs still paints as the running one.
    static const QByteArray stamp = [] {
        const QString path = QCoreApplication::applicationFilePath();
#ifdef Q_OS_LINUX
        // The file that is running, even when another has since taken its name.
        const QFileInfo running(QStringLiteral("/proc/self/exe"));
#else
        const QFileInfo running(path);
#endif
        return path.toUtf8() + '|' + QByteArray::number(running.size()) + '|' +
               QByteArray::number(running.lastModified().toMSecsSinceEpoch()) + '|' + qVersion();
    }();
    return stamp;
}

} // namespace moqian
