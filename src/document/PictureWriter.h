#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

class QIODevice;

namespace moqian {

// The file types pictures are written in.
enum class PictureFormat { Png, Jpeg, Bmp, Svg };

// Every JPEG is written at this quality and every BMP at 24 bits a pixel, whichever way it is
// saved: the canvas's colours survive and the files are alike.
inline constexpr int kJpegQuality = 95;

// The format an extension names (png, jpg, jpeg, bmp, svg, in any case); nothing for others.
std::optional<PictureFormat> pictureFormatFor(const QString& path);

// Why a write failed, in kinds that each caller puts in its own words.
enum class WriteFailure {
    None,
    NoPermission,
    DiskFull,
    FolderMissing,
    FileBusy,
    NameIsFolder,
    UnsupportedType,
    EmptyPicture, // nothing to write: the picture could not be made
    Other,
};

struct WriteResult {
    WriteFailure failure = WriteFailure::None;
    QString systemText; // the system's own words for it, when it gave any
    bool ok() const { return failure == WriteFailure::None; }
};

// Writes the picture as a PNG, JPEG or BMP into any device; false when the device took less.
bool encodePicture(const QImage& image, PictureFormat format, QIODevice& device);

// Writes the whole file under a temporary name beside the target and puts it in place only when
// every byte went out, so a failed write never destroys or truncates an existing file. The
// picture's resolution goes into the file; SVG is written from its own bytes by writeSvg.
WriteResult writePicture(const QImage& image, const QString& path, PictureFormat format);
WriteResult writeSvg(const QByteArray& svg, const QString& path);
// The same for any file: `write` puts its bytes into the device, or says why it could not.
using DeviceWrite = std::function<bool(QIODevice& device, QString& why)>;
WriteResult writeFileThrough(const QString& path, const DeviceWrite& write);
// Any other finished file's bytes, written the same way.
WriteResult writeFileBytes(const QByteArray& bytes, const QString& path);

} // namespace moqian
