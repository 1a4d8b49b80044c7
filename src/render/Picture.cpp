/*
 * Sizes, checks and renders a picture at a multiple of the canvas's size. pictureProblem tests the
 * scale and the resulting size in a fixed order and reports the first failure, while renderPicture
 * draws the signature on an ImageCanvas at 96 × scale dpi and returns its image.
 */
#include "render/Picture.h"

#include "app/Units.h"
#include "render/ImageCanvas.h"
#include "render/RenderSignature.h"

#include <cmath>

namespace moqian {

QSize pictureSize(const PictureOptions& options) {
    // Each side is rounded on its own: a scale of 1.5 turns a 401-pixel side into lround(601.5) =
    // 602.
    return QSize(int(std::lround(kCanvasPixels.width() * options.scale)),
                 int(std::lround(kCanvasPixels.height() * options.scale)));
}

std::optional<PictureProblem> pictureProblem(const PictureOptions& options) {
    const double scale = options.scale;
    // NaN fails every comparison, so it and the infinities are caught before the range checks.
    if (!std::isfinite(scale))
        return PictureProblem::NotANumber;
    if (scale <= 0)
        return PictureProblem::NotAboveZero;
    if (scale > kMaxPictureScale)
        return PictureProblem::AboveLargestScale;
    const QSize size = pictureSize(options);
    // A tiny positive scale can still round a side to zero pixels.
    if (size.isEmpty())
        return PictureProblem::UnderOnePixel;
    // The product is taken in 64 bits so two large sides cannot overflow an int.
    if (qint64(size.width()) * size.height() > kMaxPicturePixels)
        return PictureProblem::BeyondLargestPicture;
    return std::nullopt;
}

QImage renderPicture(const DrawingInputs& inputs, FontRegistry& fonts,
                     const PictureOptions& options) {
    const QSize pixels = pictureSize(options);
    // With an area the image holds only that band, so the returned image has the band's size, not
    // the whole picture's.
    ImageCanvas canvas(pixels, 96.0 * options.scale,
                       options.transparent ? ImageCanvas::Ground::Transparent
                                           : ImageCanvas::Ground::Opaque,
                       options.area);
    renderSignature(inputs, canvas, fonts);
    return canvas.image();
}

} // namespace moqian
