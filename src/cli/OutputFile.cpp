/*
 * Holds the checks and messages about output files that the commands share. These cover which
 * extensions the renderer writes, which keep transparency, whether a file name can be written as
 * asked, and how a failed write reads to the user. Extensions are compared in lower case, as
 * extensionOf returns them.
 */
#include "cli/OutputFile.h"

#include <QFileInfo>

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

// With vectorAllowed false, svg is dropped from the accepted list and from the list shown. For
// example, "a.JPG" with transparency asked gives "a.JPG: .jpg keeps no transparency".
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

QString writeFailureText(const WriteResult& result) {
    switch (result.failure) {
    case WriteFailure::NoPermission:
        return QStringLiteral("no permission");
    case WriteFailure::DiskFull:
        return QStringLiteral("the disk is full");
    case WriteFailure::FolderMissing:
        return QStringLiteral("the folder does not exist");
    case WriteFailure::FileBusy:
        return QStringLiteral("the file is in use");
    case WriteFailure::NameIsFolder:
        return QStringLiteral("a folder has that name");
    case WriteFailure::UnsupportedType:
        return QStringLiteral("unsupported file type");
    case WriteFailure::EmptyPicture:
        return QStringLiteral("out of memory for a picture that large");
    // Failures without their own wording use the system's text, or a generic text when there is
    // none.
    case WriteFailure::Other:
    case WriteFailure::None:
        break;
    }
    return result.systemText.isEmpty() ? QStringLiteral("write error") : result.systemText;
}

QString cannotWrite(const QString& path, const WriteResult& result) {
    return QStringLiteral("cannot write %1: %2").arg(path, writeFailureText(result));
}

} // namespace moqian
