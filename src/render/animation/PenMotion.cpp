/*
 * Gives pen motion only for a pen style with a non-empty Chinese name whose geometry has non-empty
 * bounds, placed in the canvas's twip frame and timed by a timeline built from that geometry.
 */
#include "render/animation/PenMotion.h"

#include "render/Canvas.h"
#include "render/Layouts.h"
#include "render/pen/PenRender.h"

namespace moqian {

std::optional<PenMotion> penMotionFor(const DrawingInputs& in, const Canvas& canvas,
                                      FontRegistry& fonts) {
    if (!in.style || in.style->kind != StyleKind::Pen || in.chineseName.isEmpty())
        return std::nullopt;
    std::shared_ptr<const PenGeometry> geometry = penGeometryFor(in, fonts);
    if (!geometry || geometry->bounds.isEmpty())
        return std::nullopt;
    const LayoutFrame frame{canvas.sizeTwips(), in.at, in.defaultOffsetX, in.defaultOffsetY};
    const QTransform placement = penPlacement(*geometry, in, frame);
    PenTimeline timeline(*geometry);
    return PenMotion{std::move(geometry), placement, std::move(timeline)};
}

} // namespace moqian
