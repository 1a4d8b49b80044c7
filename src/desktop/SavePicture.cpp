/*
 * Turns a picture write into the message the window shows. savePicture writes the image in the
 * format chosen from its path. saveOutcome then builds the message: a result line and the absolute
 * file path in native separators, plus a third line with the reason from writeFailureReason when
 * the write failed.
 */
#include "desktop/SavePicture.h"

#include "document/SaveImage.h"

#include <QDir>
#include <QFileInfo>

namespace moqian {

QString writeFailureReason(const WriteResult& result) {
    switch (result.failure) {
    case WriteFailure::NoPermission:
        return QStringLiteral("没有权限。");
    case WriteFailure::DiskFull:
        return QStringLiteral("磁盘已满。");
    case WriteFailure::FolderMissing:
        return QStringLiteral("文件夹不存在。");
    case WriteFailure::FileBusy:
        return QStringLiteral("文件正被占用。");
    case WriteFailure::NameIsFolder:
        return QStringLiteral("这个名字是一个文件夹。");
    case WriteFailure::EmptyPicture:
        return QStringLiteral("内存不足，无法生成这么大的图片。");
    case WriteFailure::UnsupportedType:
    case WriteFailure::Other:
    // Unsupported types, other failures and None all fall through to the system's own text, or to
    // a general write-error sentence when the system gave none.
    case WriteFailure::None:
        break;
    }
    return result.systemText.isEmpty() ? QStringLiteral("写入文件时出错。") : result.systemText;
}

SaveOutcome saveOutcome(const WriteResult& result, const QString& path) {
    // The path shown is absolute whether the caller passed a relative or absolute name, so the
    // user always sees where the file went.
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (result.ok())
        return {true, QStringLiteral("保存完毕！\r\n") + shown};
    return {false, QStringLiteral("保存失败！\r\n") + shown + QStringLiteral("\r\n") +
                       writeFailureReason(result)};
}

SaveOutcome savePicture(const QImage& image, const QString& path) {
    return saveOutcome(writePicture(image, path, savedFormatFor(path)), path);
}

} // namespace moqian
