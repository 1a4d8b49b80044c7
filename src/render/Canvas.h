#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <memory>

namespace moqian {

// A font as one drawing asks for it: the family to select and the size in points, and the family
// that draws what the first lacks before any face of the system does (none when empty).
struct FontDescription {
    QString family;
    double pointSize = 72;
    QString fallback = {};
    bool operator==(const FontDescription&) const = default;
};

// A drawing surface measured in twips, origin at the top-left of its inner area. It keeps no
// drawing state: every call says which font and colour it means.
class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual QSizeF sizeTwips() const = 0;
    // Starts a new drawing on the picture file (white where there is none or it cannot be read).
    virtual void clear(const QString& backgroundPath) = 0;
    virtual double textWidth(const QString& text, const FontDescription& font) = 0;
    // The font's line height, whatever the text.
    virtual double lineHeight(const FontDescription& font) = 0;
    // Draws the text with the top-left of its cell at the given point, glyphs only.
    virtual void drawText(QPointF topLeft, const QString& text, const FontDescription& font,
                          const QColor& ink) = 0;
    // A rectangle from one corner to the opposite one, outlined or filled.
    virtual void drawBox(QPointF from, QPointF to, const QColor& color, bool filled) = 0;
    // Fills the outline, given in twips, with the ink (non-zero winding, antialiased).
    virtual void fillPath(const QPainterPath& twips, const QColor& ink) = 0;
    // Fills a shape drawn again and again, perhaps elsewhere: `toTwips` places it. A canvas may
    // keep what it made of the shape for the next drawing of the same shape.
    virtual void fillShape(const std::shared_ptr<const QPainterPath>& shape,
                           const QTransform& toTwips, const QColor& ink) {
        fillPath(toTwips.map(*shape), ink);
    }
    // The glyphs' outlines as drawText would draw them, in twips.
    virtual QPainterPath textOutline(QPointF topLeft, const QString& text,
                                     const FontDescription& font) = 0;
};

} // namespace moqian
