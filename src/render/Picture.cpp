#include "render/Picture.h"

#include "app/Units.h"
#include "render/ImageCanvas.h"
#include "render/RenderSignature.h"

#include <cmath>

namespace moqian {

QImage renderPicture(const DrawingInputs& inputs, FontRegistry& fonts,
                     const PictureOptions& options) {
    const QSize pixels(int(std::lround(kCanvasPixels.width() * options.scale)),
                       int(std::lround(kCanvasPixels.height() * options.scale)));
    ImageCanvas canvas(pixels, 96.0 * options.scale,
                       options.transparent ? ImageCanvas::Ground::Transparent
                                           : ImageCanvas::Ground::Opaque);
    renderSignature(inputs, canvas, fonts);
    return canvas.image();
}

} // namespace moqian
