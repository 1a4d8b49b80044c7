#include "desktop/ExportPicture.h"

#include "render/Picture.h"
#include "render/SvgPicture.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace moqian {

SaveOutcome exportPicture(const DrawingInputs& inputs, FontRegistry& fonts,
                          const ExportChoice& choice, const QString& path) {
    if (const QString problem = exportProblem(choice); !problem.isEmpty())
        return {false, problem};
    if (choice.format == ExportChoice::Format::Svg)
        return exportSvg(inputs, fonts, !choice.transparent, path);
    const QImage picture = renderPicture(inputs, fonts, {exportScale(choice), choice.transparent});
    if (picture.isNull())
        return {false, QStringLiteral("内存不足，无法生成这么大的图片。")};
    return saveImageFile(picture, path);
}

SaveOutcome exportSvg(const DrawingInputs& inputs, FontRegistry& fonts, bool withBackground,
                      const QString& path) {
    // Written whole under a temporary name first, so a failure never leaves half a file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(renderSvg(inputs, fonts, withBackground)) < 0 || !file.commit())
        return {false, QStringLiteral("无法保存 %1：%2")
                           .arg(QDir::toNativeSeparators(path), file.errorString())};
    return {true, QStringLiteral("保存完毕！\r\n") + path};
}

QString withExportExtension(const QString& path, ExportChoice::Format format) {
    const QString suffix =
        format == ExportChoice::Format::Svg ? QStringLiteral("svg") : QStringLiteral("png");
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0)
        return path;
    return path + QLatin1Char('.') + suffix;
}

} // namespace moqian
