/*
 * Paints a drawing into a QImage addressed in twips: each twip coordinate is divided by
 * m_twipsPerPixel and shifted by m_origin, so an image holding only one band of a larger picture
 * draws that band exactly as the whole picture would. clear has to come before each drawing: on an
 * opaque canvas it reloads the background file only when its path, size or modification time
 * changed, rebuilds the scaled ground only then, and copies that ground into the image. Text,
 * boxes and paths are painted straight onto m_image, while fillShape keeps the raster of the last
 * shape so that repeated placements only copy it.
 */
#include "render/ImageCanvas.h"

#include "render/CanvasFont.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace moqian {

// 1440 twips make an inch, so at 96 dpi a pixel is 15 twips and at 192 dpi it is 7.5. With no area
// the image is the whole picture and its origin is (0, 0).
ImageCanvas::ImageCanvas(QSize pixels, double logicalDpi, Ground ground, QRect area)
    : m_pixels(pixels), m_origin(area.isEmpty() ? QPoint() : area.topLeft()),
      m_image(area.isEmpty() ? pixels : area.size(), ground == Ground::Transparent
                                                         ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32),
      m_twipsPerPixel(1440.0 / logicalDpi), m_ground(ground) {
    // Qt derives a QImage's dots per inch from dots per metre, which QFont uses to turn point
    // sizes into pixels; 96 dpi gives lround(3779.5) = 3780.
    const int dotsPerMeter = int(std::lround(logicalDpi / 0.0254));
    m_image.setDotsPerMeterX(dotsPerMeter);
    m_image.setDotsPerMeterY(dotsPerMeter);
    m_image.fill(ground == Ground::Transparent ? Qt::transparent : Qt::white);
}

QSizeF ImageCanvas::sizeTwips() const {
    return QSizeF(m_pixels.width(), m_pixels.height()) * m_twipsPerPixel;
}

bool ImageCanvas::loadBackground(const QString& path) {
    const QFileInfo info(path);
    // A missing file or an empty path stamps as size -1 and a null time, the same as the initial
    // fields, so a canvas that never had a picture does not count an empty path as a change.
    const bool isFile = !path.isEmpty() && info.isFile();
    const qint64 size = isFile ? info.size() : -1;
    const QDateTime modified = isFile ? info.lastModified() : QDateTime();
    if (path == m_picturePath && size == m_pictureSize && modified == m_pictureModified)
        return false;
    // Emptied first, so a file that fails to read leaves a null picture and the ground is plain
    // white.
    m_picture = QImage();
    if (isFile) {
        QImageReader reader(path);
        // Pixels are taken as stored, without applying any orientation the file records.
        reader.setAutoTransform(false);
        m_picture = reader.read();
        // Pictures are shown pixel for pixel, whatever resolution their file claims.
        m_picture.setDevicePixelRatio(1.0);
    }
    // The stamp is recorded even without a file, so going from a picture to none counts as a
    // change exactly once.
    m_picturePath = path;
    m_pictureSize = size;
    m_pictureModified = modified;
    return true;
}

void ImageCanvas::clear(const QString& backgroundPath) {
    // A transparent canvas never uses a background, whatever path is given.
    if (m_ground == Ground::Transparent) {
        m_image.fill(Qt::transparent);
        return;
    }
    // The ground is rebuilt when the picture changed or on the first clear, when no ground exists
    // yet.
    if (loadBackground(backgroundPath) || m_groundImage.isNull())
        paintGround();
    // A raw copy is possible because paintGround builds the ground with m_image's own size and
    // format.
    std::memcpy(m_image.bits(), m_groundImage.constBits(), size_t(m_image.sizeInBytes()));
}

void ImageCanvas::paintGround() {
    m_groundImage = QImage(m_image.size(), m_image.format());
    m_groundImage.fill(Qt::white);
    if (m_picture.isNull())
        return;
    QPainter painter(&m_groundImage);
    // Shifting by the band's origin puts the part of the picture that this band covers at its
    // top-left.
    painter.translate(-m_origin);
    // Picture pixels stand for kTwipsPerPixel twips each; when m_twipsPerPixel is half of that,
    // scale is 2 and a 100×80 picture covers 200×160 pixels.
    const double scale = kTwipsPerPixel / m_twipsPerPixel;
    if (qFuzzyCompare(scale, 1.0)) {
        painter.drawImage(QPoint(0, 0), m_picture);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(m_picture.size()) * scale), m_picture);
}

double ImageCanvas::textWidth(const QString& text, const FontDescription& font) {
    // Measured against m_image so the font resolves at this canvas's dpi, then turned back into
    // twips.
    return QFontMetricsF(qFontFor(font), &m_image).horizontalAdvance(text) * m_twipsPerPixel;
}

double ImageCanvas::lineHeight(const FontDescription& font) {
    return QFontMetricsF(qFontFor(font), &m_image).height() * m_twipsPerPixel;
}

void ImageCanvas::drawText(QPointF topLeft, const QString& text, const FontDescription& font,
                           const QColor& ink) {
    if (text.isEmpty())
        return;
    const QFont qfont = qFontFor(font);
    const QFontMetricsF metrics(qfont, &m_image);
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(qfont);
    painter.setPen(ink);
    const QPointF at = topLeft / m_twipsPerPixel - m_origin;
    // QPainter places text by its baseline, so the ascent is added to the top edge.
    painter.drawText(QPointF(at.x(), at.y() + metrics.ascent()), text);
}

QPoint ImageCanvas::toPixels(QPointF twips) const {
    // Flooring sends a point to the pixel that holds it, negative ones included: at 15 twips a
    // pixel, -1 twip falls in pixel -1, not 0.
    return QPoint(int(std::floor(twips.x() / m_twipsPerPixel)),
                  int(std::floor(twips.y() / m_twipsPerPixel))) -
           m_origin;
}

void ImageCanvas::drawBox(QPointF from, QPointF to, const QColor& color, bool filled) {
    // QRect with two corner points includes both corner pixels; normalising accepts the corners in
    // either order.
    const QRect box = QRect(toPixels(from), toPixels(to)).normalized();
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (filled) {
        painter.fillRect(box, color);
        return;
    }
    // A frame stays one canvas pixel thick at every scale, as the canvas shows it.
    const int t = std::max(1, int(std::lround(kTwipsPerPixel / m_twipsPerPixel)));
    // Four bands of t pixels, each inside the box, so a frame covers the same pixels a filled box
    // would.
    painter.fillRect(QRect(box.left(), box.top(), box.width(), t), color);
    painter.fillRect(QRect(box.left(), box.bottom() - t + 1, box.width(), t), color);
    painter.fillRect(QRect(box.left(), box.top(), t, box.height()), color);
    painter.fillRect(QRect(box.right() - t + 1, box.top(), t, box.height()), color);
}

void ImageCanvas::fillPath(const QPainterPath& twips, const QColor& ink) {
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.translate(-m_origin);
    // Scaling the painter lets the path stay in twips.
    painter.scale(1 / m_twipsPerPixel, 1 / m_twipsPerPixel);
    painter.drawPath(twips);
}

QPainterPath ImageCanvas::textOutline(QPointF topLeft, const QString& text,
                                      const FontDescription& font) {
    return glyphOutline(topLeft, text, font, &m_image, m_twipsPerPixel);
}

void ImageCanvas::fillShape(const std::shared_ptr<const QPainterPath>& shape,
                            const QTransform& toTwips, const QColor& ink) {
    // The translation is taken out of the mapping and rounded to a whole-pixel origin; what
    // remains, the linear part, is what the cached raster depends on.
    QTransform toPixels = toTwips * QTransform::fromScale(1 / m_twipsPerPixel, 1 / m_twipsPerPixel);
    const QPoint origin =
        QPoint(int(std::lround(toPixels.dx())), int(std::lround(toPixels.dy()))) - m_origin;
    toPixels.setMatrix(toPixels.m11(), toPixels.m12(), 0, toPixels.m21(), toPixels.m22(), 0, 0, 0,
                       1);
    ShapeRaster& cached = m_shapeRaster;
    // A part of a picture rasterises only what it shows, each time: it is drawn once.
    const bool partial = m_image.size() != m_pixels;
    // The shape must be the very same shared object, compared by pointer rather than by path
    // contents, with the same linear part and ink.
    if (partial || cached.shape != shape || cached.local.m11() != toPixels.m11() ||
        cached.local.m12() != toPixels.m12() || cached.local.m21() != toPixels.m21() ||
        cached.local.m22() != toPixels.m22() || cached.ink != ink.rgba()) {
        // One extra pixel on every side leaves room for antialiased edges.
        QRect box = toPixels.mapRect(shape->boundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
        // The band's pixels, expressed in the raster's coordinates around the placement origin.
        if (partial)
            box &= QRect(-origin, m_image.size());
        cached = {shape, toPixels, ink.rgba(), box.topLeft(), QImage()};
        // A shape outside the band, or one whose raster would exceed 200 million pixels, is filled
        // directly from its unrounded transform, and the cache is emptied so that the next call
        // rebuilds it.
        if (box.isEmpty() || qint64(box.width()) * box.height() > 200'000'000) {
            fillPath(toTwips.map(*shape), ink);
            cached = {};
            return;
        }
        cached.raster = QImage(box.size(), QImage::Format_ARGB32_Premultiplied);
        cached.raster.fill(Qt::transparent);
        QPainter painter(&cached.raster);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        // Raster pixel (0, 0) corresponds to the box's top-left in local pixels.
        painter.translate(-box.topLeft());
        painter.setTransform(toPixels, true);
        painter.drawPath(*shape);
    }
    QPainter painter(&m_image);
    // The same offset from any whole-pixel origin, which is what lets a moved shape reuse its
    // raster.
    painter.drawImage(origin + cached.offset, cached.raster);
}

} // namespace moqian
