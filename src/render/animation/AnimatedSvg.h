#pragma once

#include "render/DrawingInputs.h"

#include <QByteArray>
#include <optional>

namespace moqian {

class FontRegistry;

// The still SVG of a name written by a pen, its ink uncovered run by run along the pen's path as
// the pen moves (CSS animations, so it plays in a browser and stays vector); a viewer without
// animations shows the finished signature. Nothing when the drawing is not written by a pen.
struct AnimatedSvg {
    QByteArray document;
    double seconds = 0; // until the signature is finished
};
std::optional<AnimatedSvg> renderAnimatedSvg(const DrawingInputs& inputs, FontRegistry& fonts,
                                             bool withBackground);

} // namespace moqian
