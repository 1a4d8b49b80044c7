#include "document/AnimationWriter.h"

#include "document/GifWriter.h"
#include "render/animation/AnimatedSvg.h"
#include "render/animation/PenAnimation.h"

namespace moqian {

AnimationOutcome writeAnimation(const DrawingInputs& inputs, const QString& path,
                                AnimationType type, const PictureOptions& options,
                                FontRegistry& fonts) {
    using Kind = AnimationOutcome::Kind;
    AnimationOutcome outcome;
    if (type == AnimationType::Svg) {
        const std::optional<AnimatedSvg> svg =
            renderAnimatedSvg(inputs, fonts, !options.transparent);
        if (!svg)
            return {Kind::NotWrittenByPen, {}};
        outcome.seconds = svg->seconds;
        outcome.written = writeSvg(svg->document, path);
    } else {
        const std::optional<PenAnimation> animation = PenAnimation::make(inputs, fonts, options);
        if (!animation)
            return {Kind::NotWrittenByPen, {}};
        GifSummary summary;
        outcome.written = writeAnimatedGif(*animation, path, &summary);
        outcome.seconds = animation->duration();
        outcome.frames = int(summary.delays.size());
    }
    if (!outcome.written.ok())
        outcome.kind = Kind::WriteFailed;
    return outcome;
}

} // namespace moqian
