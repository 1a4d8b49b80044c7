#pragma once

#include "render/DrawingInputs.h"

#include <QByteArray>

namespace moqian {

class FontRegistry;

// The canvas's drawing as an SVG document of 388 × 261 units (the canvas's pixels, 4.04 × 2.72
// in): every glyph an outline, so it opens anywhere without the fonts. With the background, the
// white and the picture (embedded as PNG) lie under it; without, the ground is transparent.
QByteArray renderSvg(const DrawingInputs& inputs, FontRegistry& fonts, bool withBackground);

} // namespace moqian
