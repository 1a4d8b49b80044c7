#include "render/practice/StrokeNumbers.h"

#include <QMap>
#include <algorithm>
#include <array>
#include <cmath>

namespace moqian {

namespace {

// Numbers keep this far apart, in the starts' units relative to a box's height.
constexpr double kGapRatio = 0.12;
// How far from its start a number may be moved, in box heights, before the whole area is searched.
constexpr int kRings = 24;
// A search of the whole area tries at most this many places along each side, so that it ends
// whatever the boxes' sizes.
constexpr int kMostPlaces = 256;

// The box moved inside the area where it fits, as close as it can stay.
QRectF keptInside(QRectF box, const QRectF& area) {
    box.moveLeft(
        std::clamp(box.left(), area.left(), std::max(area.left(), area.right() - box.width())));
    box.moveTop(
        std::clamp(box.top(), area.top(), std::max(area.top(), area.bottom() - box.height())));
    return box;
}

bool isClear(const QRectF& box, const QList<QRectF>& placed, double gap) {
    const QRectF padded = box.adjusted(-gap, -gap, gap, gap);
    return std::none_of(placed.begin(), placed.end(),
                        [&](const QRectF& other) { return padded.intersects(other); });
}

// The free place nearest to the preferred box among a grid over the whole area; the preferred box
// itself when the area is full.
QRectF nearestFreeInArea(const QRectF& preferred, const QList<QRectF>& placed, const QRectF& area,
                         double gap) {
    // Half a box apart, or coarser where that would be too many places.
    const double step =
        std::max({preferred.height() / 2, area.width() / kMostPlaces, area.height() / kMostPlaces});
    QRectF best = preferred;
    if (!std::isfinite(step) || step <= 0)
        return best;
    const auto places = [step](double room) {
        return !(room >= 0) ? 0 : std::min(kMostPlaces, int(room / step)) + 1;
    };
    const int rows = places(area.height() - preferred.height());
    const int columns = places(area.width() - preferred.width());
    double bestDistance = -1;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const QRectF box(area.topLeft() + QPointF(column * step, row * step), preferred.size());
            if (!isClear(box, placed, gap))
                continue;
            const QPointF d = box.center() - preferred.center();
            const double distance = QPointF::dotProduct(d, d);
            if (bestDistance < 0 || distance < bestDistance) {
                best = box;
                bestDistance = distance;
            }
        }
    return best;
}

} // namespace

QList<QPointF> strokeStarts(const PenGeometry& geometry) {
    QMap<qint16, QPointF> first;
    for (const PenRun& run : geometry.runs)
        for (const PenSample& sample : run)
            if (sample.stroke >= 0 && sample.part != PenPart::Tail &&
                !first.contains(sample.stroke))
                first.insert(sample.stroke, sample.at);
    return first.values();
}

QList<QRectF> placeNumberLabels(const QList<QPointF>& starts, const QList<QSizeF>& sizes,
                                const QRectF& area) {
    // Eight ways out from the start, the preferred one (above and left) first.
    static constexpr std::array<std::array<double, 2>, 8> kWays{
        {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, -1}, {-1, 0}, {1, 0}, {0, 1}}};
    QList<QRectF> placed;
    for (qsizetype i = 0; i < std::min(starts.size(), sizes.size()); ++i) {
        const QSizeF size = sizes[i];
        const double gap = size.height() * kGapRatio;
        const QPointF at = starts[i];
        // Above and left of the start, its corner just off the stroke's first point.
        const QRectF preferred =
            keptInside(QRectF(at - QPointF(size.width() + gap, size.height() + gap), size), area);
        QRectF chosen;
        bool found = false;
        if (isClear(preferred, placed, gap)) {
            chosen = preferred;
            found = true;
        }
        const double step = size.height() / 2;
        for (int ring = 1; ring <= kRings && !found; ++ring)
            for (const auto& way : kWays) {
                const QRectF box = keptInside(
                    preferred.translated(way[0] * ring * step, way[1] * ring * step), area);
                if (isClear(box, placed, gap)) {
                    chosen = box;
                    found = true;
                    break;
                }
            }
        if (!found)
            chosen = nearestFreeInArea(preferred, placed, area, gap);
        placed.append(chosen);
    }
    return placed;
}

} // namespace moqian
