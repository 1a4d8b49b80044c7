#include "desktop/ExportPicture.h"

#include "render/Picture.h"

#include <QFileInfo>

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

SaveOutcome exportSvg(const DrawingInputs&, FontRegistry&, bool, const QString&) {
    // SVG drawing joins this build later; until then the user is told, and nothing is written.
    return {false, QStringLiteral("此版本暂不支持导出 SVG 矢量图，请选择 PNG 图片。")};
}

QString withExportExtension(const QString& path, ExportChoice::Format format) {
    const QString suffix =
        format == ExportChoice::Format::Svg ? QStringLiteral("svg") : QStringLiteral("png");
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0)
        return path;
    return path + QLatin1Char('.') + suffix;
}

} // namespace moqian
