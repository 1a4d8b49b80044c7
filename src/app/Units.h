#pragma once

#include <QSize>
#include <QSizeF>

namespace moqian {

// Window and canvas geometry is kept in twips, 15 to a pixel at 96 dpi.
inline constexpr double kTwipsPerPixel = 15.0;

// The canvas's inner drawing area in pixels (5820 × 3915 twips at 96 dpi).
inline constexpr QSize kCanvasPixels{388, 261};

// The canvas control's outer size, border included: the size the picture prints at.
inline constexpr QSizeF kCanvasOuterTwips{5820, 3920};

} // namespace moqian
