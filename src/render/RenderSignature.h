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

// Whether 换一种写法's variant changes what the style draws: a pen style's writing, or the tail a
// font style draws when one is chosen in 尾笔 (a seal takes none).
bool drawsVariant(const Style& style, TailChoice tail);

} // namespace moqian
