/*
 * Records drawing as filled outlines in canvas pixels instead of painting, measuring text on a 1×1
 * image set to 96 dpi so that widths and line heights match a 96-dpi ImageCanvas. clear records
 * the background path and drops the shapes; every later call appends one shape, so shapes() lists
 * them in drawing order, and filling them in that order reproduces the overlaps. Twips are always
 * divided by kTwipsPerPixel, with no band origin.
 */
#include "render/PathCanvas.h"

#include "app/Units.h"
#include "render/CanvasFont.h"

#include <QFontMetricsF>
#include <cmath>

namespace moqian {

PathCanvas::PathCanvas() : m_measure(1, 1, QImage::Format_RGB32) {
    // 96 dpi gives lround(3779.5) = 3780 dots per metre, the resolution QFont reads to turn point
    // sizes into pixels.
    const int dotsPerMeter = int(std::lround(96.0 / 0.0254));
    m_measure.setDotsPerMeterX(dotsPerMeter);
    m_measure.setDotsPerMeterY(dotsPerMeter);
}

QSizeF PathCanvas::sizeTwips() const {
    // Always the whole canvas, with no scale.
    return QSizeF(kCanvasPixels) * kTwipsPerPixel;
}

void PathCanvas::clear(const QString& backgroundPath) {
    m_backgroundPath = backgroundPath;
    m_shapes.clear();
}

double PathCanvas::textWidth(const QString& text, const FontDescription& font) {
    return QFontMetricsF(qFontFor(font), &m_measure).horizontalAdvance(text) * kTwipsPerPixel;
}

double PathCanvas::lineHeight(const FontDescription& font) {
    return QFontMetricsF(qFontFor(font), &m_measure).height() * kTwipsPerPixel;
}

void PathCanvas::drawText(QPointF topLeft, const QString& text, const FontDescription& font,
                          const QColor& ink) {
    if (text.isEmpty())
        return;
    // The font resolved for the 96-dpi device: its outlines have the canvas's pixel size.
    const QFont qfont(qFontFor(font), &m_measure);
    const QPointF at = topLeft / kTwipsPerPixel;
    QPainterPath path;
    // addText places text by its baseline, so the ascent is added to the top edge.
    path.addText(QPointF(at.x(), at.y() + QFontMetricsF(qfont, &m_measure).ascent()), qfont, text);
    m_shapes.append({path, ink});
}

void PathCanvas::drawBox(QPointF from, QPointF to, const QColor& color, bool filled) {
    // The pixels the canvas fills: from the pixel holding one corner to the one holding the other.
    auto pixel = [](QPointF twips) {
        return QPointF(std::floor(twips.x() / kTwipsPerPixel),
                       std::floor(twips.y() / kTwipsPerPixel));
    };
    const QPointF a = pixel(from);
    const QPointF b = pixel(to);
    // The far edges grow by one so both corner pixels are covered: pixels (0, 0) and (2, 2) give a
    // 3×3 box.
    const QRectF box(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                     QPointF(std::max(a.x(), b.x()) + 1, std::max(a.y(), b.y()) + 1));
    QPainterPath path;
    // Under odd-even filling the inner rectangle cuts a hole, leaving a frame one pixel wide.
    path.setFillRule(Qt::OddEvenFill);
    path.addRect(box);
    // A box two pixels or less across has no inside to cut out, so its frame is solid.
    if (!filled && box.width() > 2 && box.height() > 2)
        path.addRect(box.adjusted(1, 1, -1, -1));
    m_shapes.append({path, color});
}

void PathCanvas::fillPath(const QPainterPath& twips, const QColor& ink) {
    // Kept in pixels like every other shape.
    m_shapes.append(
        {QTransform::fromScale(1 / kTwipsPerPixel, 1 / kTwipsPerPixel).map(twips), ink});
}

QPainterPath PathCanvas::textOutline(QPointF topLeft, const QString& text,
                                     const FontDescription& font) {
    return glyphOutline(topLeft, text, font, &m_measure, kTwipsPerPixel);
}

} // namespace moqian
