#include "render/Picture.h"

#include "app/Units.h"
#include "render/ImageCanvas.h"
#include "render/RenderSignature.h"

#include <cmath>

namespace moqian {

QSize pictureSize(const PictureOptions& options) {
    return QSize(int(std::lround(kCanvasPixels.width() * options.scale)),
                 int(std::lround(kCanvasPixels.height() * options.scale)));
}

std::optional<QString> pictureProblem(const PictureOptions& options) {
    const double scale = options.scale;
    if (!std::isfinite(scale))
        return QStringLiteral("倍数不是一个数");
    if (scale <= 0)
        return QStringLiteral("倍数须大于 0（现为 %1）").arg(scale);
    if (scale > kMaxPictureScale)
        return QStringLiteral("倍数最大为 %1（现为 %2，即 %3 dpi）")
            .arg(kMaxPictureScale)
            .arg(scale)
            .arg(scale * 96.0);
    const QSize size = pictureSize(options);
    if (size.isEmpty())
        return QStringLiteral("倍数 %1 画出的图片不足一个像素").arg(scale);
    if (qint64(size.width()) * size.height() > kMaxPicturePixels)
        return QStringLiteral("图片 %1 × %2 像素超过一亿像素").arg(size.width()).arg(size.height());
    return std::nullopt;
}

QImage renderPicture(const DrawingInputs& inputs, FontRegistry& fonts,
                     const PictureOptions& options) {
    const QSize pixels = pictureSize(options);
    ImageCanvas canvas(pixels, 96.0 * options.scale,
                       options.transparent ? ImageCanvas::Ground::Transparent
                                           : ImageCanvas::Ground::Opaque);
    renderSignature(inputs, canvas, fonts);
    return canvas.image();
}

} // namespace moqian
