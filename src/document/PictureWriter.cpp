#include "document/PictureWriter.h"

#include "document/PngEncoder.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <cerrno>
#include <utility>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace moqian {

namespace {

int lastSystemError() {
#ifdef Q_OS_WIN
    return int(GetLastError());
#else
    return errno;
#endif
}

void clearSystemError() {
#ifdef Q_OS_WIN
    SetLastError(0);
#endif
    errno = 0;
}

// The kind of failure a system error code (errno, or Windows' own) stands for.
WriteFailure kindOfSystemError(int code) {
    static const std::pair<int, WriteFailure> codes[] = {
#ifdef Q_OS_WIN
        {ERROR_DISK_FULL, WriteFailure::DiskFull},
        {ERROR_HANDLE_DISK_FULL, WriteFailure::DiskFull},
        {ERROR_ACCESS_DENIED, WriteFailure::NoPermission},
        {ERROR_WRITE_PROTECT, WriteFailure::NoPermission},
        {ERROR_SHARING_VIOLATION, WriteFailure::FileBusy},
        {ERROR_LOCK_VIOLATION, WriteFailure::FileBusy},
        {ERROR_PATH_NOT_FOUND, WriteFailure::FolderMissing},
#else
        {ENOSPC, WriteFailure::DiskFull},     {EDQUOT, WriteFailure::DiskFull},
        {EACCES, WriteFailure::NoPermission}, {EPERM, WriteFailure::NoPermission},
        {EROFS, WriteFailure::NoPermission},  {EBUSY, WriteFailure::FileBusy},
        {ETXTBSY, WriteFailure::FileBusy},    {ENOENT, WriteFailure::FolderMissing},
#endif
    };
    for (const auto& [known, kind] : codes)
        if (code == known)
            return kind;
    return WriteFailure::Other;
}

// A failure told by its code when the system gave one, else by Qt's words.
WriteResult failure(int code, const QString& qtText) {
    if (code == 0)
        return {WriteFailure::Other, qtText};
    return {kindOfSystemError(code), qt_error_string(code)};
}

// Hands every write on to the file unchanged and keeps the system's error code of the first
// that failed, which Qt reports only as words, and not always.
class ErrorKeepingDevice final : public QIODevice {
  public:
    explicit ErrorKeepingDevice(QIODevice& file) : m_file(file) { open(QIODevice::WriteOnly); }
    int errorCode() const { return m_code; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        clearSystemError();
        const qint64 written = m_file.write(data, size);
        if (written != size && m_code == 0)
            m_code = lastSystemError();
        return written;
    }

  private:
    QIODevice& m_file;
    int m_code = 0;
};

WriteResult openFailure(int code, const QSaveFile& file, const QString& path) {
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return {WriteFailure::FolderMissing, file.errorString()};
    WriteResult result = failure(code, file.errorString());
    if (result.failure == WriteFailure::Other &&
        (!folder.isWritable() || (target.exists() && !target.isWritable())))
        result.failure = WriteFailure::NoPermission;
    return result;
}

// Writes through a temporary file that replaces the target only once the writer succeeded and
// every byte reached it. Unbuffered, so that a failure is seen at the write that failed. No flush
// to disk per file: a batch writes thousands, and a crash leaves the old file or the new one,
// never a mix.
template <typename Write> WriteResult writeThrough(const QString& path, Write write) {
    if (QFileInfo(path).isDir())
        return {WriteFailure::NameIsFolder, {}};
    QSaveFile file(path);
    clearSystemError();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return openFailure(lastSystemError(), file, path);
    ErrorKeepingDevice device(file);
    QString writerText;
    if (!write(device, writerText)) {
        const int code = device.errorCode();
        const QString text = file.error() != QFileDevice::NoError ? file.errorString() : writerText;
        file.cancelWriting();
        return failure(code, text);
    }
    clearSystemError();
    if (!file.commit()) {
        WriteResult result = failure(lastSystemError(), file.errorString());
        if (result.failure == WriteFailure::Other && file.error() == QFileDevice::RenameError)
            result.failure = WriteFailure::FileBusy;
        return result;
    }
    return {};
}

bool encode(const QImage& image, PictureFormat format, QIODevice& device, QString& why) {
    switch (format) {
    case PictureFormat::Png:
        return writePng(image, device);
    case PictureFormat::Jpeg:
    case PictureFormat::Bmp: {
        QImageWriter writer(&device, format == PictureFormat::Jpeg ? "jpg" : "bmp");
        writer.setQuality(kJpegQuality);
        // Neither keeps transparency; 24 bits keep every colour of the canvas.
        const bool written = writer.write(image.convertToFormat(QImage::Format_RGB888));
        why = writer.errorString();
        return written;
    }
    case PictureFormat::Svg:
        break;
    }
    return false;
}

} // namespace

std::optional<PictureFormat> pictureFormatFor(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return PictureFormat::Png;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return PictureFormat::Jpeg;
    if (suffix == QLatin1String("bmp"))
        return PictureFormat::Bmp;
    if (suffix == QLatin1String("svg"))
        return PictureFormat::Svg;
    return std::nullopt;
}

bool encodePicture(const QImage& image, PictureFormat format, QIODevice& device) {
    if (image.isNull())
        return false;
    QString ignored;
    return encode(image, format, device, ignored);
}

WriteResult writePicture(const QImage& image, const QString& path, PictureFormat format) {
    if (format == PictureFormat::Svg)
        return {WriteFailure::UnsupportedType, {}};
    if (image.isNull())
        return {WriteFailure::EmptyPicture, {}};
    return writeThrough(
        path, [&](QIODevice& device, QString& why) { return encode(image, format, device, why); });
}

WriteResult writeFileThrough(const QString& path, const DeviceWrite& write) {
    return writeThrough(path, write);
}

WriteResult writeSvg(const QByteArray& svg, const QString& path) {
    return writeFileBytes(svg, path);
}

WriteResult writeFileBytes(const QByteArray& bytes, const QString& path) {
    return writeThrough(
        path, [&](QIODevice& device, QString&) { return device.write(bytes) == bytes.size(); });
}

} // namespace moqian
