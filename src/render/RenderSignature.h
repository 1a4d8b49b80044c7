#pragma once

#include "render/Canvas.h"
#include "render/RenderInputs.h"

#include <QtGlobal>

namespace moqian {

class FontService;

// Redraws the whole canvas: background, the name in the selected style where `at` says, and the
// drag handle laid over the text.
void RenderSignature(const TextPlacement& at, const RenderInputs& inputs, Canvas& canvas,
                     Overlay& overlay, FontService& fonts);

} // namespace moqian
