#pragma once

#include "render/Canvas.h"
#include "render/RenderInputs.h"

namespace moqian {

class FontService;

// What a layout works with once the common preparation has set up the canvas.
struct LayoutContext {
    const RenderInputs& in;
    Canvas& canvas;
    Overlay& overlay;
    FontService& fonts;
    TextPlacement at;
};

inline constexpr qint32 PlainOverlap = 200;
inline constexpr qint32 SealExtraOffsetX = 500;
inline constexpr qint32 SealExtraOffsetY = 400;
inline constexpr qint32 SealFrameMarginLeft = 100;
inline constexpr qint32 SealFrameMarginTop = 60;
inline constexpr BgrColor SealFrameColor = 192;
inline constexpr int kCopyPenMode = 13;

// Each draws with the style's single font registered and unregisters it at the end.
void drawPlainLayout(const LayoutContext& ctx);
void drawSealLayout(const LayoutContext& ctx);
// Registers each of the style's three files only around its own measurement or drawing.
void drawThreeFontLayout(const LayoutContext& ctx);

} // namespace moqian
