/*
 * Lays out a seal as a two-by-two grid of equal cells inside a frame box. The top-left corner is
 * the dragged position, or else the centred default shifted further by fixed seal offsets. Cell
 * sizes come from one character's width and the line height.
 */
#include "app/Rounding.h"
#include "render/Layouts.h"
#include "render/NameSplit.h"

namespace moqian {

Composition layoutSeal(const LayoutFrame& frame, const QString& sealText, bool intaglio,
                       const SealMetrics& metrics) {
    const double cw = metrics.cellWidth;
    const double ch = metrics.lineHeight;
    const qint32 x = frame.at.x ? *frame.at.x
                                : roundHalfEven((frame.canvas.width() - 2 * cw) / 2 -
                                                frame.defaultOffsetX - kSealExtraOffsetX);
    const qint32 y = frame.at.y ? *frame.at.y
                                : roundHalfEven((frame.canvas.height() - metrics.lineHeight) / 2 -
                                                frame.defaultOffsetY - kSealExtraOffsetY);
    const QPoint p0(x, y);
    // Corners are rounded once each, and p3 reuses p1's x and p2's y so the grid stays aligned:
    // with x 1000 and cw 300.4, p1.x and p3.x are both 1300.
    const QPoint p1(roundHalfEven(x + cw), y);
    const QPoint p2(x, roundHalfEven(y + ch));
    const QPoint p3(p1.x(), p2.y());

    Composition composition;
    composition.handle = QRectF(p0.x(), p0.y(), 2 * cw, 2 * ch);
    // The frame goes down first so that the characters lie on it.
    composition.operations << BoxDraw{
        QPointF(p0.x() - kSealFrameMarginLeft, p0.y() - kSealFrameMarginTop),
        QPointF(p3.x() + cw, p3.y() + ch), kSealFrameColor, intaglio};
    const std::array<QString, 4> cells = sealCells(sealText);
    const std::array<QPoint, 4> corners{p0, p1, p2, p3};
    for (size_t i = 0; i < corners.size(); ++i)
        if (!cells[i].isEmpty())
            composition.operations << TextDraw{QPointF(corners[i]), cells[i], 0};
    return composition;
}

} // namespace moqian
