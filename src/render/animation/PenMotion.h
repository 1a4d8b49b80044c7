#pragma once

#include "render/DrawingInputs.h"
#include "render/pen/PenGeometry.h"
#include "render/pen/PenTimeline.h"

#include <QTransform>
#include <memory>
#include <optional>

namespace moqian {

class Canvas;
class FontRegistry;

// A written name as the pen moves: its geometry, where it lands on the canvas and when each
// point of it is written.
struct PenMotion {
    std::shared_ptr<const PenGeometry> geometry;
    QTransform placement; // character sizes to the canvas's twips
    PenTimeline timeline;
};

// The motion of the drawing's name; nothing when the drawing is not a name written by a pen
// (a font style, no name, unreadable stroke data). The name is placed in the canvas's frame.
std::optional<PenMotion> penMotionFor(const DrawingInputs& inputs, const Canvas& canvas,
                                      FontRegistry& fonts);

} // namespace moqian
