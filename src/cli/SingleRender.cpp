/*
 * Turns one parsed request into either a listing of style names or one written picture.
 * renderSingle builds a SignatureDocument from the scanned catalog and applies the request's
 * choices through applyChoices. It then checks a pen style's stroke data and renders twice: once
 * into a PathCanvas for layout, once into the output file. It ends by printing a JSON line with
 * the canvas size, text rectangle, variant and tail. Unknown choices exit with kExitUsage; damaged
 * strokes or a failed write exit with kExitFailed.
 */
#include "cli/SingleRender.h"

#include "catalog/Catalog.h"
#include "cli/OutputFile.h"
#include "cli/RenderCommand.h"
#include "document/SignatureDocument.h"
#include "render/FontLibrary.h"
#include "render/PathCanvas.h"
#include "render/Picture.h"
#include "render/RenderSignature.h"
#include "render/SvgPicture.h"
#include "render/pen/StrokeData.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace moqian {

std::optional<QString> applyChoices(const RenderRequest& request, SignatureDocument& document) {
    const Catalog& catalog = document.catalog();
    if (!request.style.isEmpty()) {
        // indexOf gives -1 when no style name matches exactly, which the next line turns into the
        // usage error.
        const int index = int(catalog.styleNames().indexOf(request.style));
        if (index < 0)
            return QStringLiteral("no style named %1 (see --list)").arg(request.style);
        document.chooseStyle(index);
    }
    if (request.background) {
        // Positions index catalog.backgrounds, so a position equal to its size is already past the
        // end.
        if (*request.background >= catalog.backgrounds.size())
            return QStringLiteral("no background at position %1").arg(*request.background);
        document.chooseBackground(*request.background);
    }
    if (request.size)
        document.confirmSizeText(*request.size);
    if (request.color)
        document.setInk(QColor(*request.color));
    // Variant and tail are always set, even at their defaults 0 and Auto, unlike the optional
    // choices above.
    document.chooseVariant(request.variant);
    document.chooseTail(request.tail);
    // An absent name still clears that name to empty.
    document.setChineseName(request.cn.value_or(QString()));
    document.setLatinName(request.en.value_or(QString()));
    // Moves only when a coordinate was given; a missing one becomes 0, so only x=120 moves the
    // text to (120, 0).
    if (request.at.x || request.at.y)
        document.moveTextTo(QPoint(request.at.x.value_or(0), request.at.y.value_or(0)));
    return std::nullopt;
}

std::optional<QString> strokesProblemOf(const DrawingInputs& inputs) {
    // No style, or a font style, has no stroke data to check.
    if (!inputs.style || inputs.style->kind != StyleKind::Pen)
        return std::nullopt;
    const QString problem = strokeDataProblem(inputs.style->strokeFile);
    // strokeDataProblem's empty text means the data is sound.
    return problem.isEmpty() ? std::nullopt : std::optional(problem);
}

int renderSingle(const RenderRequest& request, const ProcessValues& values, FontLibrary& fonts,
                 QString& stdoutText, QString& stderrText) {
    SignatureDocument document(scanCatalog(values.appDir), values);
    // --list answers before any choice is applied, so a wrong style name does not fail it.
    if (request.list) {
        for (const QString& name : document.catalog().styleNames())
            stdoutText += name + u'\n';
        return kExitDone;
    }
    if (const std::optional<QString> problem = applyChoices(request, document)) {
        stderrText += *problem + u'\n';
        return kExitUsage;
    }
    const DrawingInputs inputs = document.drawingInputs();
    if (const std::optional<QString> problem = strokesProblemOf(inputs)) {
        stderrText += *problem + u'\n';
        return kExitFailed;
    }
    // Where the canvas puts the text, in its twips, whatever the picture's resolution.
    PathCanvas layout;
    // The rectangle the text occupies, in the layout canvas's twips; without one the JSON reports
    // a zero rectangle.
    const std::optional<QRectF> handle = renderSignature(inputs, layout, fonts);
    // The extension was checked with the arguments.
    const PictureFormat format = pictureFormatFor(request.output).value_or(PictureFormat::Png);
    // SVG takes no scale, and its background flag is the inverse of transparent; every other
    // format gets both scale and transparency.
    const WriteResult written =
        format == PictureFormat::Svg
            ? writeSvg(renderSvg(inputs, fonts, !request.transparent), request.output)
            : writePicture(renderPicture(inputs, fonts, {request.scale, request.transparent}),
                           request.output, format);
    if (!written.ok()) {
        stderrText += cannotWrite(request.output, written) + u'\n';
        return kExitFailed;
    }
    const QRectF overlay = handle.value_or(QRectF());
    const QSizeF size = layout.sizeTwips();
    const QJsonObject json{
        {"canvas", QJsonObject{{"width", size.width()}, {"height", size.height()}}},
        {"overlay", QJsonObject{{"left", overlay.left()},
                                {"top", overlay.top()},
                                {"width", overlay.width()},
                                {"height", overlay.height()}}},
        {"variant", inputs.variant},
        {"tail", tailChoiceName(inputs.tail)}};
    // Compact keeps the JSON on the single line that callers read.
    stdoutText += QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)) + u'\n';
    return kExitDone;
}

} // namespace moqian
