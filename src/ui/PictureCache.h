#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

namespace moqian {

// What a painted picture depends on: its name, its logical size, the device pixel ratio it was
// painted at, and a stamp of everything else that shapes it (the program, Qt, the fonts used).
struct PictureKey {
    QString name;
    QSize logicalSize;
    qreal devicePixelRatio = 1.0;
    QByteArray stamp;

    QString fileName() const;
};

// Pictures the program paints for itself, kept on disk so that a start-up reads them instead of
// painting them again. A picture is served only when every part of its key matches.
class PictureCache {
  public:
    explicit PictureCache(QString folder) : m_folder(std::move(folder)) {}

    // A null image when the picture is not there, was painted under another key or is damaged.
    QImage find(const PictureKey& key) const;
    bool store(const PictureKey& key, const QImage& image) const;

  private:
    QString m_folder;
};

// The folder in which the window keeps its painted pictures; empty (the default) keeps none,
// so tests and tools paint afresh and leave nothing behind.
void setPictureCacheFolder(const QString& folder);
QString pictureCacheFolder();

// The picture under the key from the cache folder, or freshly painted and then kept there.
QImage cachedPicture(const PictureKey& key, const std::function<QImage()>& paint);

// The running program's identity: its executable's path, size and modification time, and the
// Qt version it runs on. A rebuilt or upgraded program never reads an older one's pictures.
QByteArray programStamp();

} // namespace moqian
