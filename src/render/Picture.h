#pragma once

#include "render/DrawingInputs.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace moqian {

class FontRegistry;

// How a signature is drawn into a picture of its own, beside the canvas.
struct PictureOptions {
    // Written {scale} or {scale, transparent} where the whole picture is meant.
    PictureOptions(double scale = 1.0, bool transparent = false, QRect area = {})
        : scale(scale), transparent(transparent), area(area) {}
    double scale = 1.0;       // pixels per canvas pixel; 2 doubles the canvas's 388 × 261
    bool transparent = false; // leave out the background picture and the white
    QRect area;               // only this part of the picture, in its pixels; empty: all of it
};

// The canvas's scale that gives its true on-screen size at the given dots per inch.
inline double scaleForDpi(double dpi) {
    return dpi / 96.0;
}

// The largest scale and picture a user may ask for: 16 × is 6208 × 4176 pixels, and a hundred
// million pixels (400 MB in memory) is where a picture stops being a signature and starts failing.
inline constexpr double kMaxPictureScale = 16.0;
inline constexpr qint64 kMaxPicturePixels = 100'000'000;

// The picture's size in pixels at the options' scale.
QSize pictureSize(const PictureOptions& options);

// Why options give no picture; each caller says it in its own words.
enum class PictureProblem {
    NotANumber,
    NotAboveZero,
    AboveLargestScale, // beyond kMaxPictureScale
    UnderOnePixel,
    BeyondLargestPicture, // more than kMaxPicturePixels
};

// What makes the options unusable; nothing when they are usable.
std::optional<PictureProblem> pictureProblem(const PictureOptions& options);

// The same drawing as the canvas's, composed in the same twips at the given scale: text stays
// vector until it is rasterised at that scale, nothing is enlarged from a smaller picture. With an
// area, the pixels of that part alone, the same as the whole picture's there.
QImage renderPicture(const DrawingInputs& inputs, FontRegistry& fonts,
                     const PictureOptions& options);

} // namespace moqian
