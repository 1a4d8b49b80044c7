#pragma once

#include "render/Canvas.h"

#include <QImage>
#include <QList>
#include <QPainterPath>

namespace moqian {

// A canvas that keeps what is drawn as filled outlines in canvas pixels instead of painting it.
// It measures exactly as the 96-dpi ImageCanvas does, so the layouts place everything where the
// canvas puts it.
class PathCanvas final : public Canvas {
  public:
    struct Shape {
        QPainterPath path;
        QColor color;
    };

    PathCanvas();

    QSizeF sizeTwips() const override;
    void clear(const QString& backgroundPath) override;
    double textWidth(const QString& text, const FontDescription& font) override;
    double lineHeight(const FontDescription& font) override;
    void drawText(QPointF topLeft, const QString& text, const FontDescription& font,
                  const QColor& ink) override;
    void drawBox(QPointF from, QPointF to, const QColor& color, bool filled) override;
    void fillPath(const QPainterPath& twips, const QColor& ink) override;
    QPainterPath textOutline(QPointF topLeft, const QString& text,
                             const FontDescription& font) override;

    const QString& backgroundPath() const { return m_backgroundPath; }
    const QList<Shape>& shapes() const { return m_shapes; }

  private:
    QImage m_measure; // a 96-dpi device for the font metrics, never painted
    QString m_backgroundPath;
    QList<Shape> m_shapes;
};

} // namespace moqian
