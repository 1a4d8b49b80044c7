#pragma once

#include "render/Canvas.h"

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QSize>

namespace moqian {

// The canvas's persistent image: what saving and printing read and what the window repaints.
class ImageCanvas final : public Canvas {
  public:
    explicit ImageCanvas(QSize pixels, int logicalDpi = 96);

    void clear() override;
    void setBackgroundPicture(const QString& path) override;
    void setFontName(const QString& family) override;
    void setFontSize(const QString& sizeText) override;
    void setInkColor(BgrColor color) override;
    void setTransparentText(bool transparent) override;
    double textWidth(const QString& text) override;
    double textHeight(const QString& text) override;
    double scaleWidth() const override;
    double scaleHeight() const override;
    void setCurrentPosition(double x, double y) override;
    QPointF currentPosition() const override;
    void print(const QString& text) override;
    void setDrawMode(int mode) override;
    void drawBox(QPointF from, QPointF to, BgrColor color, bool filled) override;

    const QImage& image() const { return m_image; }
    // Off only for measuring the plain way of reading the picture on every drawing.
    void setPictureCaching(bool enabled) { m_pictureCaching = enabled; }
    double twipsPerPixel() const { return m_twipsPerPixel; }
    // The size the last drawing used, in points.
    double fontPointSize() const { return m_font.pointSizeF(); }

  private:
    QPoint toPixels(QPointF twips) const;

    QImage m_image;
    QImage m_picture;
    // The last decoded background and what its file looked like: a redraw reads the file's
    // stamp, not its pixels, unless the file changed.
    QString m_picturePath;
    qint64 m_pictureSize = -1;
    QDateTime m_pictureModified;
    QFont m_font;
    QColor m_ink = Qt::black;
    double m_twipsPerPixel = 15.0;
    // Single precision, as the drawing position has always been kept.
    float m_currentX = 0;
    float m_currentY = 0;
    int m_drawMode = 13;
    bool m_transparent = true;
    bool m_pictureCaching = true;
};

QColor toQColor(BgrColor color);
BgrColor toBgr(const QColor& color);

} // namespace moqian
