#include "desktop/ExportPicture.h"

#include "render/Picture.h"
#include "render/SvgPicture.h"

#include <QDir>
#include <QFileInfo>

namespace moqian {

SaveOutcome exportPicture(const DrawingInputs& inputs, FontRegistry& fonts,
                          const ExportChoice& choice, const QString& path) {
    if (const QString problem = exportProblem(choice); !problem.isEmpty())
        return {false, problem};
    if (choice.format == ExportChoice::Format::Svg)
        return exportSvg(inputs, fonts, !choice.transparent, path);
    const QImage picture = renderPicture(inputs, fonts, {exportScale(choice), choice.transparent});
    return saveOutcome(writePicture(picture, path, PictureFormat::Png), path);
}

SaveOutcome exportSvg(const DrawingInputs& inputs, FontRegistry& fonts, bool withBackground,
                      const QString& path) {
    const WriteResult result = writeSvg(renderSvg(inputs, fonts, withBackground), path);
    if (!result.ok())
        return {false, QStringLiteral("无法保存 %1：%2")
                           .arg(QDir::toNativeSeparators(path), writeFailureReason(result))};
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
