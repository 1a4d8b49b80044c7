#pragma once

#include "app/Units.h"
#include "render/Canvas.h"

#include <QDateTime>
#include <QImage>
#include <QSize>

namespace moqian {

// The canvas's persistent image: what saving and printing read and what the window repaints.
// At another resolution (dots per inch, 96 being the screen's) the same twips cover more pixels:
// text is rasterised at that resolution and the background picture is scaled to fit.
class ImageCanvas final : public Canvas {
  public:
    enum class Ground { Opaque, Transparent }; // transparent: no background picture, no white
    // `area`, when given, is the only part of the `pixels` picture the image holds: drawn there
    // exactly as the whole picture draws it, so that a large picture can be made a band at a time.
    explicit ImageCanvas(QSize pixels, double logicalDpi = 96, Ground ground = Ground::Opaque,
                         QRect area = {});

    QSizeF sizeTwips() const override;
    void clear(const QString& backgroundPath) override;
    double textWidth(const QString& text, const FontDescription& font) override;
    double lineHeight(const FontDescription& font) override;
    void drawText(QPointF topLeft, const QString& text, const FontDescription& font,
                  const QColor& ink) override;
    void drawBox(QPointF from, QPointF to, const QColor& color, bool filled) override;
    void fillPath(const QPainterPath& twips, const QColor& ink) override;
    // Placed on whole pixels, so that a moved shape reuses its raster.
    void fillShape(const std::shared_ptr<const QPainterPath>& shape, const QTransform& toTwips,
                   const QColor& ink) override;
    QPainterPath textOutline(QPointF topLeft, const QString& text,
                             const FontDescription& font) override;

    // The picture's pixels, or those of the area when one was given.
    const QImage& image() const { return m_image; }
    double twipsPerPixel() const { return m_twipsPerPixel; }

  private:
    // Reads the picture file again when it changed on disk, and says whether it did; a redraw
    // otherwise reads its stamp.
    bool loadBackground(const QString& path);
    // White with the picture on it, scaled to this canvas's resolution.
    void paintGround();
    QPoint toPixels(QPointF twips) const;

    QSize m_pixels;  // the whole picture's size
    QPoint m_origin; // where the image lies in the whole picture
    QImage m_image;
    QImage m_picture;
    // What every drawing starts from: scaling the picture is costly, copying it is not.
    QImage m_groundImage;
    QString m_picturePath;
    qint64 m_pictureSize = -1;
    QDateTime m_pictureModified;
    double m_twipsPerPixel = kTwipsPerPixel;
    // The last filled shape's raster, and what it was made from.
    struct ShapeRaster {
        std::shared_ptr<const QPainterPath> shape;
        QTransform local; // shape → raster pixels
        QRgb ink = 0;
        QPoint offset; // the raster's top-left relative to the placement's whole-pixel origin
        QImage raster;
    };
    ShapeRaster m_shapeRaster;
    Ground m_ground = Ground::Opaque;
};

} // namespace moqian
