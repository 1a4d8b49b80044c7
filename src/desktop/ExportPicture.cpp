/*
 * Writes the drawing in the chosen format. exportPicture checks the choice first, then sends SVG
 * to exportSvg, GIF and animated SVG to exportAnimation, and draws PNG itself at the chosen scale.
 * Every path ends in a SaveOutcome whose text is either the saved path or the reason for failure.
 * withExportExtension makes the file name's suffix match the format.
 */
#include "desktop/ExportPicture.h"

#include "catalog/Style.h"
#include "document/AnimationWriter.h"
#include "render/Picture.h"
#include "render/SvgPicture.h"

#include <QDir>
#include <QFileInfo>

namespace moqian {

SaveOutcome exportPicture(const DrawingInputs& inputs, FontRegistry& fonts,
                          const ExportChoice& choice, const QString& path) {
    // The check comes first, so a choice it refuses writes no file at all, whatever the format.
    if (const QString problem = exportProblem(choice); !problem.isEmpty())
        return {false, problem};
    if (choice.format == ExportChoice::Format::Svg)
        return exportSvg(inputs, fonts, !choice.transparent, path);
    if (isAnimation(choice.format))
        return exportAnimation(inputs, fonts, choice, path);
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

SaveOutcome exportAnimation(const DrawingInputs& inputs, FontRegistry& fonts,
                            const ExportChoice& choice, const QString& path) {
    const AnimationType type =
        choice.format == ExportChoice::Format::Gif ? AnimationType::Gif : AnimationType::Svg;
    const AnimationOutcome outcome =
        writeAnimation(inputs, path, type, {exportScale(choice), choice.transparent}, fonts);
    switch (outcome.kind) {
    case AnimationOutcome::Kind::NotWrittenByPen:
        // If a pen style was chosen and still nothing was written, there is no name to write. Any
        // other style, or no style at all, is made from a font.
        return {false, inputs.style && inputs.style->kind == StyleKind::Pen
                           ? QStringLiteral("没有可以写的姓名：请先输入中文姓名。")
                           : QStringLiteral("动画需要笔写款式，这个款式用字体写成。")};
    case AnimationOutcome::Kind::WriteFailed:
        return {false,
                QStringLiteral("无法保存 %1：%2")
                    .arg(QDir::toNativeSeparators(path), writeFailureReason(outcome.written))};
    case AnimationOutcome::Kind::Written:
        break;
    }
    return {true, QStringLiteral("保存完毕！\r\n") + path};
}

QString withExportExtension(const QString& path, ExportChoice::Format format) {
    const QString suffix = format == ExportChoice::Format::Gif ? QStringLiteral("gif")
                           : isVector(format)                  ? QStringLiteral("svg")
                                                               : QStringLiteral("png");
    // The suffix is compared without regard to case, so "name.PNG" stays as it is for PNG, while
    // "name.png" exported as GIF becomes "name.png.gif".
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0)
        return path;
    return path + QLatin1Char('.') + suffix;
}

} // namespace moqian
