/*
 * Handles --animate: it maps the output name's extension to a GIF or SVG animation, turns an
 * animation outcome into the message shown to the user, and runs the whole command. renderAnimated
 * builds a document from the catalog and applies the request's choices. It then checks the pen
 * stroke data, hands the inputs to writeAnimation and prints a one-line JSON summary. Each failure
 * appends a line to stderrText and picks the exit status.
 */
#include "cli/AnimatedRender.h"

#include "catalog/Catalog.h"
#include "cli/OutputFile.h"
#include "cli/RenderCommand.h"
#include "cli/SingleRender.h"
#include "document/SignatureDocument.h"
#include "render/FontLibrary.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace moqian {

namespace {

// Two reasons share one outcome. A pen style that still could not write the name points the user
// at --cn and the stroke data. A font style, or no style at all, cannot be animated.
QString notWrittenByPen(const DrawingInputs& inputs) {
    if (inputs.style && inputs.style->kind == StyleKind::Pen)
        return QStringLiteral("the name cannot be written: give --cn, and check the stroke data "
                              "of style %1")
            .arg(inputs.style->name);
    return QStringLiteral("style %1 draws with a font, not a pen: only pen styles can be animated")
        .arg(inputs.style ? inputs.style->name : QStringLiteral("(none)"));
}

} // namespace

// Only the lower-cased extension counts, so "out.GIF" gives Gif and "out.png" gives nothing.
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

// Written gives nothing, so any returned text means the animation failed and can go straight to
// stderr.
std::optional<QString> animationFailureText(const AnimationOutcome& outcome,
                                            const DrawingInputs& inputs, const QString& path) {
    switch (outcome.kind) {
    case AnimationOutcome::Kind::NotWrittenByPen:
        return notWrittenByPen(inputs);
    case AnimationOutcome::Kind::WriteFailed:
        return cannotWrite(path, outcome.written);
    case AnimationOutcome::Kind::Written:
        break;
    }
    return std::nullopt;
}

int renderAnimated(const RenderRequest& request, const ProcessValues& values, FontLibrary& fonts,
                   QString& stdoutText, QString& stderrText) {
    SignatureDocument document(scanCatalog(values.appDir), values);
    if (const std::optional<QString> problem = applyChoices(request, document)) {
        stderrText += *problem + u'\n';
        return kExitUsage;
    }
    if (const std::optional<QString> problem = strokesProblemOf(document.drawingInputs())) {
        stderrText += *problem + u'\n';
        return kExitFailed;
    }
    // The extension was checked with the arguments.
    const AnimationType type = animationTypeFor(request.animate).value_or(AnimationType::Gif);
    const AnimationOutcome outcome = writeAnimation(document.drawingInputs(), request.animate, type,
                                                    {request.scale, request.transparent}, fonts);
    if (const std::optional<QString> failure =
            animationFailureText(outcome, document.drawingInputs(), request.animate)) {
        stderrText += *failure + u'\n';
        // A font style is a wrong choice by the user and gives usage status 2; a write that failed
        // counts as a failed run.
        return outcome.kind == AnimationOutcome::Kind::NotWrittenByPen ? kExitUsage : kExitFailed;
    }
    // QJsonObject keeps its keys sorted, so a GIF prints as {"frames":90,"seconds":3}. An SVG
    // carries no frame count.
    QJsonObject json{{"seconds", outcome.seconds}};
    if (type == AnimationType::Gif)
        json.insert("frames", outcome.frames);
    stdoutText += QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)) + u'\n';
    return kExitDone;
}

} // namespace moqian
