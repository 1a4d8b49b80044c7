#include "render/pen/PenWriter.h"

#include "render/pen/PenCurves.h"
#include "render/pen/PenInk.h"
#include "render/pen/PenLayout.h"
#include "render/pen/PenRandom.h"
#include "render/pen/PenRuns.h"
#include "render/pen/StrokeData.h"
#include "render/pen/Tail.h"

#include <QPolygonF>
#include <cmath>
#include <optional>

namespace moqian {

namespace {

// Coordinates on a fine grid: a last-bit difference between two maths libraries cannot move
// an outline point, so every platform fills the same pixels.
constexpr double kGrid = 1.0 / 16384;

double onGrid(double v) {
    return std::round(v / kGrid) * kGrid;
}

void snapToGrid(QPainterPath& path) {
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        path.setElementPositionAt(i, onGrid(e.x), onGrid(e.y));
    }
}

// The farthest any outline point lies from its stroke's centre line.
double outlineReach(const PlacedName& name) {
    double reach = 0;
    for (const PlacedStroke& stroke : name.strokes) {
        const QList<QPointF>& m = stroke.median;
        for (const QPolygonF& polygon : stroke.outline.toSubpathPolygons())
            for (const QPointF& p : polygon) {
                double nearest = m.isEmpty() ? 0 : length(p - m.front());
                for (qsizetype i = 0; i + 1 < m.size(); ++i) {
                    const QPointF d = m[i + 1] - m[i];
                    const double squared = QPointF::dotProduct(d, d);
                    const double t =
                        squared > 1e-12
                            ? std::clamp(QPointF::dotProduct(p - m[i], d) / squared, 0.0, 1.0)
                            : 0.0;
                    nearest = std::min(nearest, length(p - (m[i] + t * d)));
                }
                reach = std::max(reach, nearest);
            }
    }
    return reach;
}

// The data's outlines, every one turning the same way as the nib's marks.
void addOutlines(QPainterPath& ink, const PlacedName& name) {
    for (const PlacedStroke& stroke : name.strokes)
        for (QPolygonF polygon : stroke.outline.toSubpathPolygons()) {
            double area = 0;
            for (qsizetype i = 0; i + 1 < polygon.size(); ++i)
                area += cross(polygon[i], polygon[i + 1]);
            if (area < 0)
                std::reverse(polygon.begin(), polygon.end());
            ink.addPolygon(polygon);
            ink.closeSubpath();
        }
}

QRectF boxOf(const QList<PenRun>& runs) {
    QList<QPointF> points;
    for (const PenRun& run : runs)
        for (const PenSample& s : run)
            points.append(s.at);
    return QPolygonF(points).boundingRect();
}

// Whether the tail, once clear of the stroke it leaves, crosses any stroke of the name.
bool crossesStrokes(const PenRun& tail, const QList<PenRun>& runs) {
    QList<QPointF> away;
    for (qsizetype i = tail.size() / 8; i < tail.size(); ++i)
        away.append(tail[i].at);
    const qint16 leaving = runs.back().back().stroke;
    for (const PenRun& run : runs) {
        QList<QPointF> stroke;
        for (const PenSample& sample : run) {
            if (sample.part == PenPart::Stroke && sample.stroke != leaving)
                stroke.append(sample.at);
            else if (!stroke.isEmpty()) {
                if (polylinesCross(away, stroke))
                    return true;
                stroke.clear();
            }
        }
        if (polylinesCross(away, stroke))
            return true;
    }
    return false;
}

// Hairlines that crossed a neighbour once the runs were rounded are left out and the runs traced
// again; leaving some out can move others, so this many rounds are allowed. Almost every name
// is clear after the first, and a bound keeps a knotted name from costing more.
constexpr int kMostTracings = 6;
// A tail that would run through a character is taken lower under the name, by these shares of
// its height in turn.
constexpr double kTailDrops[] = {0.0, 0.12, 0.25, 0.4};
// On outline bodies the nib only joins the outlines: its own mark of a stroke is thinned by
// this much so that it stays inside the outline.
constexpr double kNibWithinOutline = 0.35;

// The tail's shape, when the name's last stroke ends it (the last character has strokes).
std::optional<TailShape> tailShape(const PlacedName& placed, TailChoice choice,
                                   const PenDescription& pen, PenRandom& random) {
    if (placed.strokes.isEmpty() || placed.strokes.back().character != placed.characters - 1)
        return std::nullopt;
    const QList<QPointF>& last = placed.strokes.back().median;
    const QPointF exit = unitVector(last.back() - last[std::max<qsizetype>(0, last.size() - 2)]);
    return tailShapeFor(choice, pen.tail, exit, random);
}

// The tail, written on from the last run, clear of the name's strokes where a drop allows.
PenRun tailAfter(const QList<PenRun>& runs, TailShape shape, const PenDescription& pen,
                 const PenRandom& random) {
    const PenRun& last = runs.back();
    const QPointF exit = unitVector(
        last.back().at - last[std::max<qsizetype>(0, last.size() - 1 - kDirectionSteps)].at);
    const TailStart start{last.back().at, exit, pen.width};
    PenRun tail;
    for (const double drop : kTailDrops) {
        PenRandom shaping = random;
        tail = writeTail(start, boxOf(runs), shape, pen.tailScale, shaping, drop);
        if (!crossesStrokes(tail, runs))
            break;
    }
    return tail;
}

// The name's pen-down runs, tail included, with no hairline across a neighbour where the rounds
// allow; each round draws the same numbers.
QList<PenRun> traceName(const PlacedName& placed, const PenDescription& pen,
                        std::optional<TailShape> shape, const PenRandom& random,
                        const PenRandom& tailRandom) {
    QList<PenRun> runs;
    QList<bool> unjoined(placed.strokes.size(), false);
    for (int round = 0; round < kMostTracings; ++round) {
        PenRandom tracing = random;
        runs = traceRuns(placed, pen, shape.has_value(), unjoined, tracing);
        if (shape && !runs.isEmpty() && runs.back().size() >= 2)
            runs.back() += tailAfter(runs, *shape, pen, tailRandom);
        for (PenRun& run : runs)
            finishRun(run, pen);
        const QList<int> crossing = crossingJoins(runs);
        if (crossing.isEmpty())
            break;
        for (const int k : crossing)
            unjoined[k] = true;
    }
    return runs;
}

} // namespace

PenGeometry writeName(const PenRequest& request, const PenDescription& pen,
                      const StrokeData& strokes, const SubstituteAdvance& advance) {
    const QString variant = QString::number(request.variant);
    PenRandom random(PenRandom::seedOf({request.name, request.styleName, variant}));
    const PlacedName placed =
        placeName(request.name, request.surnameLength, pen, strokes, advance, random);
    PenRandom tailRandom(PenRandom::seedOf({request.name, request.styleName, variant, "tail"}));
    const std::optional<TailShape> shape = tailShape(placed, request.tail, pen, tailRandom);
    QList<PenRun> runs = traceName(placed, pen, shape, random, tailRandom);

    PenGeometry geometry;
    geometry.ink.setFillRule(Qt::WindingFill);
    if (pen.body == PenBody::Outline) {
        addOutlines(geometry.ink, placed);
        geometry.outlineReach = outlineReach(placed);
        for (PenRun& run : runs)
            for (PenSample& sample : run)
                if (sample.part == PenPart::Stroke)
                    sample.width *= kNibWithinOutline;
    }
    const Nib nib{pen.nibAngle, pen.nibRatio};
    for (const PenRun& run : runs)
        addRunInk(geometry.ink, run, nib);
    snapToGrid(geometry.ink);
    geometry.runs = runs;
    geometry.substitutes = placed.substitutes;
    geometry.bounds = geometry.ink.boundingRect();
    for (const SubstituteGlyph& glyph : placed.substitutes)
        geometry.bounds =
            geometry.bounds.isNull() ? glyph.cell() : geometry.bounds.united(glyph.cell());
    return geometry;
}

} // namespace moqian
