/*
 * Places a single-font name's characters in one line. The start is the dragged position, or else
 * centred on the canvas less the default offsets. Each later character follows the previous one's
 * measured width, pulled back by a fixed overlap.
 */
#include "app/Rounding.h"
#include "render/Layouts.h"

namespace moqian {

Composition layoutPlain(const LayoutFrame& frame, const QStringList& chars,
                        const PlainMetrics& metrics) {
    const qsizetype n = chars.size();
    qint32 x =
        frame.at.x
            ? *frame.at.x
            : roundHalfEven((frame.canvas.width() - metrics.nameWidth) / 2 - frame.defaultOffsetX);
    const qint32 y = frame.at.y ? *frame.at.y
                                : roundHalfEven((frame.canvas.height() - metrics.lineHeight) / 2 -
                                                frame.defaultOffsetY);
    Composition composition;
    // The handle is narrower by one overlap for each gap between characters: a name of four
    // characters loses three overlaps.
    composition.handle =
        QRectF(x, y, metrics.nameWidth - double(kPlainOverlap) * double(n - 1), metrics.lineHeight);
    for (qsizetype i = 0; i < n; ++i) {
        // Every character after the first starts where the previous one's cell ends, less the
        // overlap, whatever the size.
        if (i > 0)
            x = roundHalfEven(metrics.charWidths.at(i - 1) + x - kPlainOverlap);
        composition.operations << TextDraw{QPointF(x, y), chars.at(i), 0};
    }
    return composition;
}

} // namespace moqian
