/*
 * Builds the program's icon at seven sizes, from 16 to 256 pixels, and caches each size's picture
 * under a key of name, size, scale 1.0 and programStamp(). Each pixmap is painted back to front: a
 * teal rounded tile, a sheen, a pale written stroke, then a quill. For the quill the painter is
 * turned so the nib is the origin and +x points to the tip. Details drop out by size: the sheen
 * below 25 pixels, the stroke and the tile's outline below 24 and 32, and the notches, vane
 * outline and barbs below 32 and 48. At 24 and below, the shaft is shortened.
 */
#include "ui/AppIcon.h"

#include "ui/PictureCache.h"
#include "ui/SkinParts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace moqian {

namespace {

using namespace skin;

// The quill's outline in its own frame: the nib at the origin, the shaft along +x.
QPainterPath quillVane(qreal length) {
    // Both curves start and end at 0.2 × length on the shaft, and the upper edge reaches its tip
    // at (length, −0.07 × length), so the vane is one closed shape behind the nib.
    QPainterPath vane(QPointF(0.2 * length, 0));
    vane.cubicTo(0.3 * length, -0.19 * length, 0.74 * length, -0.26 * length, 1.0 * length,
                 -0.07 * length);
    vane.cubicTo(0.84 * length, 0.08 * length, 0.46 * length, 0.13 * length, 0.2 * length, 0);
    vane.closeSubpath();
    return vane;
}

QPixmap paintIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // At 24 pixels or below, the sheen is left out and the shaft is cut short.
    const bool tiny = size <= 24;

    // At 16 pixels the margin is half a pixel, so the outline keeps its edge pixels; above 16 it
    // is 5%, e.g. 12.8 at 256.
    const qreal margin = size <= 16 ? 0.5 : s * 0.05;
    const QRectF tile(margin, margin, s - 2 * margin, s - 2 * margin);
    QLinearGradient teal(tile.topLeft(), tile.bottomRight());
    teal.setColorAt(0, QColor(46, 160, 152));
    teal.setColorAt(1, QColor(14, 88, 92));
    // The outline appears only from 32 pixels, at least 1 pixel wide, e.g. 4 at 256.
    painter.setPen(size >= 32 ? QPen(QColor(8, 60, 64), std::max(1.0, s / 64)) : Qt::NoPen);
    painter.setBrush(teal);
    painter.drawRoundedRect(tile, s * 0.22, s * 0.22);
    if (!tiny) {
        QLinearGradient sheen(tile.topLeft(), QPointF(tile.left(), tile.center().y()));
        sheen.setColorAt(0, QColor(255, 255, 255, 50));
        sheen.setColorAt(1, QColor(255, 255, 255, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(sheen);
        // The sheen's box is inset 0.03 × s at top and sides, and its bottom is raised 0.45 × s,
        // so it covers the upper part of the tile; its gradient fades out by the tile's vertical
        // centre.
        painter.drawRoundedRect(tile.adjusted(s * 0.03, s * 0.03, -s * 0.03, -s * 0.45), s * 0.19,
                                s * 0.19);
    }

    // A written stroke under the nib says "signature".
    if (size >= 24) {
        // The curve starts just left of and below the nib at (0.22 s, 0.78 s), so the quill seems
        // to have written it.
        QPainterPath stroke(QPointF(0.2 * s, 0.8 * s));
        stroke.cubicTo(0.38 * s, 0.7 * s, 0.5 * s, 0.9 * s, 0.8 * s, 0.76 * s);
        painter.setPen(QPen(QColor(244, 236, 222, 220), s * 0.035, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(stroke);
    }

    const QPointF nib(0.22 * s, 0.78 * s);
    const QPointF tip(0.84 * s, 0.16 * s);
    // For example, from (0.22 s, 0.78 s) to (0.84 s, 0.16 s) the vector is (0.62 s, −0.62 s),
    // giving a length of about 0.877 s and an angle of −45°.
    const qreal length = std::hypot(tip.x() - nib.x(), tip.y() - nib.y());
    painter.translate(nib);
    // The translation comes before the rotation, so the turn is about the nib.
    painter.rotate(std::atan2(tip.y() - nib.y(), tip.x() - nib.x()) * 180 / std::numbers::pi);

    QPainterPath vane = quillVane(length);
    if (size >= 32) {
        // Two notches where the barbs part, as on a real feather.
        for (const qreal at : {0.52, 0.74}) {
            // Each triangle spans 0.12 of the length along the vane's upper edge and dips to
            // −0.07, and is cut out of the vane.
            QPainterPath notch(QPointF(at * length, -0.24 * length));
            notch.lineTo((at + 0.02) * length, -0.07 * length);
            notch.lineTo((at + 0.12) * length, -0.24 * length);
            notch.closeSubpath();
            vane = vane.subtracted(notch);
        }
    }
    QLinearGradient red(QPointF(0.2 * length, -0.2 * length), QPointF(length, 0.1 * length));
    red.setColorAt(0, QColor(228, 70, 54));
    red.setColorAt(1, QColor(168, 30, 26));
    painter.setPen(size >= 48 ? QPen(QColor(120, 20, 18), s / 96) : Qt::NoPen);
    painter.setBrush(red);
    painter.drawPath(vane);
    if (size >= 48) {
        painter.save();
        // The clip keeps the barb lines inside the vane; save and restore drop the clip and pen
        // before the shaft is drawn.
        painter.setClipPath(vane);
        painter.setPen(QPen(QColor(255, 200, 180, 90), s / 128));
        for (int i = 0; i < 11; ++i) {
            // Eleven pairs of lines from 0.26 to 0.91 of the length, 0.065 apart, slanting toward
            // the tip on both sides of the shaft.
            const qreal x = (0.26 + i * 0.065) * length;
            painter.drawLine(QPointF(x, -0.01 * length), QPointF(x + 0.1 * length, -0.14 * length));
            painter.drawLine(QPointF(x, 0.01 * length), QPointF(x + 0.08 * length, 0.1 * length));
        }
        painter.restore();
    }

    // At the smallest sizes a pale shaft across the vane would wash the red out.
    const qreal shaftWidth = std::max(1.0, s * 0.028);
    // At tiny sizes the shaft runs to 0.3 of the length instead of 0.94.
    const qreal shaftEnd = tiny ? 0.3 : 0.94;
    painter.setPen(QPen(QColor(250, 238, 214), shaftWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(0.06 * length, 0), QPointF(shaftEnd * length, -0.012 * length));
    // A gold triangle from just past the nib back to 0.1 of the length.
    QPainterPath point(QPointF(-0.02 * length, 0));
    point.lineTo(0.1 * length, -0.045 * length);
    point.lineTo(0.1 * length, 0.045 * length);
    point.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(232, 190, 108));
    painter.drawPath(point);
    // The painter is ended before the pixmap is returned, which finishes painting on it.
    painter.end();
    return pixmap;
}

} // namespace

QIcon appIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        // A separate cache key for each pixel size; the painting lambda is handed to cachedPicture
        // together with that key.
        const PictureKey key{QStringLiteral("icon"), QSize(size, size), 1.0, programStamp()};
        icon.addPixmap(
            QPixmap::fromImage(cachedPicture(key, [size] { return paintIcon(size).toImage(); })));
    }
    return icon;
}

} // namespace moqian
