#pragma once

#include "render/Canvas.h"
#include "render/RenderInputs.h"

#include <QtGlobal>

namespace moqian {

class FontService;

// Redraws the whole canvas: background, the name in the selected style at (x, y) — −1 meaning
// the default for that coordinate — and the drag handle laid over the text.
void RenderSignature(qint32 x, qint32 y, const RenderInputs& inputs, Canvas& canvas,
                     Overlay& overlay, FontService& fonts);

} // namespace moqian
