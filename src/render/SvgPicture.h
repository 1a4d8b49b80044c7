#pragma once

#include "render/DrawingInputs.h"

#include <QByteArray>

namespace moqian {

class FontRegistry;

// The canvas's drawing as an SVG document of 388 × 261 units (the canvas's pixels, 4.04 × 2.72
// in): every glyph an outline, so it opens anywhere without the fonts. With the background, the
// white and the picture (embedded as PNG) lie under it; without, the ground is transparent.
// `inkMask`, when given, goes into the document before the ink, which is drawn through the mask
// it defines with the id kSvgInkMaskId (the animated drawing's reveal).
inline constexpr char kSvgInkMaskId[] = "ink-reveal";
QByteArray renderSvg(const DrawingInputs& inputs, FontRegistry& fonts, bool withBackground,
                     const QByteArray& inkMask = {});

// A length or coordinate as the SVG documents write it: at most three decimals, no trailing zeros.
QByteArray svgNumber(double value);

} // namespace moqian
