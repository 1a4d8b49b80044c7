/*
 * Lays three name pieces side by side, each in its own font. The pieces' widths are summed to
 * centre the run. Empty pieces are not drawn, yet still advance by their width, and the handle
 * starts at the first piece and spans the total width.
 */
#include "render/Layouts.h"

namespace moqian {

Composition layoutThreeFont(const LayoutFrame& frame, const std::array<QString, 3>& pieces,
                            const std::array<PieceMetrics, 3>& metrics) {
    qint32 total = 0;
    int lastFont = -1; // the font chosen last: after measuring, the last measured piece's
    for (int k = 0; k < 3; ++k) {
        total += metrics[k].width;
        if (!pieces[k].isEmpty())
            lastFont = k;
    }
    const double left0 = (frame.canvas.width() - total) / 2 - frame.defaultOffsetX;
    Composition composition;
    double advance = 0;
    for (int k = 0; k < 3; ++k) {
        if (!pieces[k].isEmpty()) {
            // The line height is that of the piece drawn before, and for the first drawn piece,
            // the last non-empty one's: with pieces A, B and C, A is placed by C's height, B by
            // A's, and C by B's.
            const double height = metrics[lastFont].lineHeight;
            const double px = (frame.at.x ? double(*frame.at.x) : left0) + advance;
            const double py = frame.at.y
                                  ? double(*frame.at.y)
                                  : (frame.canvas.height() - height) / 2 - frame.defaultOffsetY;
            // Positions are kept in single precision, as drawing positions always have been.
            const QPointF at{float(px), float(py)};
            if (k == 0)
                composition.handle = QRectF(at, QSizeF(total, height));
            composition.operations << TextDraw{at, pieces[k], k};
            lastFont = k;
        }
        // Empty pieces advance too, though their width is zero when they were not measured.
        advance += metrics[k].width;
    }
    return composition;
}

} // namespace moqian
