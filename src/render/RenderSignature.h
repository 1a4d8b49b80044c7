#pragma once

#include "render/Canvas.h"
#include "render/DrawingInputs.h"

#include <QRectF>
#include <optional>

namespace moqian {

class FontRegistry;

// Draws the whole signature anew: the background, then the name in the style's layout. Gives
// where the drag handle goes over the text, in twips; nothing when no text was laid out.
std::optional<QRectF> renderSignature(const DrawingInputs& inputs, Canvas& canvas,
                                      FontRegistry& fonts);

} // namespace moqian
