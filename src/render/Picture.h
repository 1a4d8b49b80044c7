#pragma once

#include "render/DrawingInputs.h"

#include <QImage>

namespace moqian {

class FontRegistry;

// How a signature is drawn into a picture of its own, beside the canvas.
struct PictureOptions {
    double scale = 1.0;       // pixels per canvas pixel; 2 doubles the canvas's 388 × 261
    bool transparent = false; // leave out the background picture and the white
};

// The canvas's scale that gives its true on-screen size at the given dots per inch.
inline double scaleForDpi(double dpi) {
    return dpi / 96.0;
}

// The same drawing as the canvas's, composed in the same twips at the given scale: text stays
// vector until it is rasterised at that scale, nothing is enlarged from a smaller picture.
QImage renderPicture(const DrawingInputs& inputs, FontRegistry& fonts,
                     const PictureOptions& options);

} // namespace moqian
