#include "document/SaveImage.h"

#include "document/PngEncoder.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace moqian {

namespace {

QString reasonText(QFileDevice::FileError error, const QString& path) {
    const QFileInfo folder(QFileInfo(path).absolutePath());
    switch (error) {
    case QFileDevice::OpenError:
        if (!folder.exists())
            return QStringLiteral("文件夹不存在。");
        if (!folder.isWritable())
            return QStringLiteral("没有写入该文件夹的权限。");
        return QStringLiteral("无法创建文件。");
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        return QStringLiteral("写入失败，磁盘可能已满。");
    case QFileDevice::RenameError:
        return QStringLiteral("无法替换同名文件，它可能被占用或只读。");
    default:
        return QStringLiteral("写入文件时出错。");
    }
}

} // namespace

QString completeExtension(const QString& path, int fileTypeIndex) {
    if (path.isEmpty())
        return {};
    const QString tail = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (tail.contains(QLatin1Char('.')))
        return path;
    return path + (fileTypeIndex == 1 ? QStringLiteral(".bmp") : QStringLiteral(".jpg"));
}

QByteArray imageFormatFor(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "jpg";
    if (suffix == QLatin1String("png"))
        return "png";
    return "bmp";
}

SaveOutcome saveImageFile(const QImage& image, const QString& path) {
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    auto failure = [&](const QString& reason, const QString& detail) {
        QString text = QStringLiteral("保存失败！\r\n") + shown + QStringLiteral("\r\n") + reason;
        if (!detail.isEmpty())
            text += QStringLiteral("\r\n(") + detail + QLatin1Char(')');
        return SaveOutcome{false, text};
    };
    if (QFileInfo(path).isDir())
        return failure(QStringLiteral("这个名字是一个文件夹。"), {});

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(reasonText(file.error(), path), file.errorString());
    const QByteArray format = imageFormatFor(path);
    bool written = false;
    QString detail;
    if (format == "png") {
        // A PNG keeps a transparent ground too.
        const QByteArray png = encodePng(image);
        written = !png.isEmpty() && file.write(png) == png.size();
        detail = file.errorString();
    } else {
        QImageWriter writer(&file, format);
        if (format == "jpg")
            writer.setQuality(95);
        // A 24-bit picture keeps every colour of the canvas.
        written = writer.write(image.convertToFormat(QImage::Format_RGB888));
        detail = writer.errorString();
    }
    if (!written) {
        const QFileDevice::FileError error = file.error();
        file.cancelWriting();
        return failure(
            reasonText(error == QFileDevice::NoError ? QFileDevice::WriteError : error, path),
            detail);
    }
    if (!file.commit())
        return failure(reasonText(file.error(), path), file.errorString());
    return {true, QStringLiteral("保存完毕！\r\n") + shown};
}

} // namespace moqian
