#include "cli/AnimatedRender.h"

#include "catalog/Catalog.h"
#include "cli/OutputFile.h"
#include "cli/RenderCommand.h"
#include "cli/SingleRender.h"
#include "document/GifWriter.h"
#include "document/SignatureDocument.h"
#include "render/AnimatedSvg.h"
#include "render/FontLibrary.h"
#include "render/PenAnimation.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace moqian {

namespace {

QString notWrittenByPen(const DrawingInputs& inputs) {
    if (inputs.style && inputs.style->kind == StyleKind::Pen)
        return QStringLiteral("the name cannot be written: give --cn, and check the stroke data "
                              "of style %1")
            .arg(inputs.style->name);
    return QStringLiteral("style %1 draws with a font, not a pen: only pen styles can be animated")
        .arg(inputs.style ? inputs.style->name : QStringLiteral("(none)"));
}

} // namespace

std::optional<AnimationType> animationTypeFor(const QString& path) {
    const QString extension = extensionOf(path);
    if (extension == QLatin1String("gif"))
        return AnimationType::Gif;
    if (isSvg(extension))
        return AnimationType::Svg;
    return std::nullopt;
}

std::optional<QString> animationOutputProblem(const QString& path) {
    if (animationTypeFor(path))
        return std::nullopt;
    return QStringLiteral("%1: --animate writes .gif or .svg, not \"%2\"")
        .arg(path, extensionOf(path));
}

AnimationOutcome writeAnimation(const DrawingInputs& inputs, const QString& path,
                                AnimationType type, const PictureOptions& options,
                                FontRegistry& fonts) {
    using Kind = AnimationOutcome::Kind;
    AnimationOutcome outcome;
    WriteResult written;
    if (type == AnimationType::Svg) {
        const std::optional<AnimatedSvg> svg =
            renderAnimatedSvg(inputs, fonts, !options.transparent);
        if (!svg)
            return {Kind::NotWrittenByPen, notWrittenByPen(inputs)};
        outcome.seconds = svg->seconds;
        written = writeSvg(svg->document, path);
    } else {
        const std::optional<PenAnimation> animation = PenAnimation::make(inputs, fonts, options);
        if (!animation)
            return {Kind::NotWrittenByPen, notWrittenByPen(inputs)};
        GifSummary summary;
        written = writeAnimatedGif(*animation, path, &summary);
        outcome.seconds = animation->duration();
        outcome.frames = int(summary.delays.size());
    }
    if (!written.ok())
        return {Kind::WriteFailed, cannotWrite(path, written)};
    return outcome;
}

int renderAnimated(const RenderRequest& request, const ProcessValues& values, FontLibrary& fonts,
                   QString& stdoutText, QString& stderrText) {
    SignatureDocument document(scanCatalog(values.appDir), values);
    if (const std::optional<QString> problem = applyChoices(request, document)) {
        stderrText += *problem + u'\n';
        return kExitUsage;
    }
    // The extension was checked with the arguments.
    const AnimationType type = animationTypeFor(request.animate).value_or(AnimationType::Gif);
    const AnimationOutcome outcome = writeAnimation(document.drawingInputs(), request.animate, type,
                                                    {request.scale, request.transparent}, fonts);
    switch (outcome.kind) {
    case AnimationOutcome::Kind::NotWrittenByPen:
        stderrText += outcome.error + u'\n';
        return kExitUsage;
    case AnimationOutcome::Kind::WriteFailed:
        stderrText += outcome.error + u'\n';
        return kExitFailed;
    case AnimationOutcome::Kind::Written:
        break;
    }
    QJsonObject json{{"seconds", outcome.seconds}};
    if (type == AnimationType::Gif)
        json.insert("frames", outcome.frames);
    stdoutText += QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)) + u'\n';
    return kExitDone;
}

} // namespace moqian
