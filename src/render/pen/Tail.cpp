#include "render/pen/Tail.h"

#include "render/pen/PenCurves.h"
#include "render/pen/PenRandom.h"
#include "render/pen/PenRuns.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace moqian {

namespace {

// The tail's width along it (0 at the stroke, 1 at its end), relative to the pen's body.
double tailProfile(double t) {
    const double swell = (t - 0.35) / 0.22;
    return (0.5 + 0.55 * std::exp(-swell * swell)) * (1 - 0.7 * smoothstep((t - 0.45) / 0.55));
}

} // namespace

std::optional<TailStart> fontTailStart(const QPainterPath& lastGlyph) {
    // The glyph's outline points; the pen leaves from the lowest of its rightmost ink.
    const QList<QPolygonF> outlines = lastGlyph.toSubpathPolygons();
    const QRectF box = lastGlyph.boundingRect();
    if (outlines.isEmpty() || box.isEmpty())
        return std::nullopt;
    QPointF best;
    double bestScore = -1e300;
    for (const QPolygonF& outline : outlines)
        for (const QPointF& p : outline) {
            const double score = (p.x() - box.left()) + 0.6 * (p.y() - box.top());
            if (score > bestScore) {
                bestScore = score;
                best = p;
            }
        }
    // A signature's swash leaves rightwards and a little downwards.
    return TailStart{best, unitVector(QPointF(1, 0.35)), box.height() * 0.06};
}

std::optional<TailShape> tailShapeFor(TailChoice user, TailChoice style, QPointF exit,
                                      PenRandom& random) {
    const TailChoice choice = user == TailChoice::Auto ? style : user;
    switch (choice) {
    case TailChoice::None:
        return std::nullopt;
    case TailChoice::Sweep:
        return TailShape::Sweep;
    case TailChoice::Flick:
        return TailShape::Flick;
    case TailChoice::Loop:
        return TailShape::Loop;
    case TailChoice::Auto:
        break;
    }
    // Left to chance, the tail suits the way the last stroke leaves.
    QList<TailShape> suited;
    if (exit.y() > 0.6)
        suited = {TailShape::Flick, TailShape::Sweep, TailShape::Loop};
    else if (exit.x() > 0.5)
        suited = {TailShape::Swash, TailShape::Sweep};
    else
        suited = {TailShape::Loop, TailShape::Flick, TailShape::Swash};
    return suited[random.below(int(suited.size()))];
}

PenRun writeTail(const TailStart& start, const QRectF& name, TailShape shape, double reach,
                 PenRandom& random, double drop) {
    const QPointF e = start.end;
    const QPointF te = unitVector(start.direction);
    const double t = reach;
    const double x0 = name.left();
    const double x1 = name.right();
    const double y0 = name.top();
    const double y1 = name.bottom() + drop * name.height();
    const double w = name.width();
    const double h = name.height();
    // Past the last character: a tail rising there must not run back through it.
    const double right = std::max(e.x(), x1 - 0.15 * h);
    auto j = [&](double sigma) { return random.gaussian(sigma); };
    QList<QPointF> control{e};
    switch (shape) {
    case TailShape::Sweep: { // down, then back left under the whole name
        control << e + te * 0.12 * t + QPointF(0.05, 0.05)
                << QPointF(e.x() + 0.10 * t, std::max(e.y() + 0.1, y1 + 0.12 * h * t) + j(0.02))
                << QPointF(e.x() - 0.25 * w, y1 + 0.16 * h * t + j(0.03));
        const double down = j(0.03); // drawn before the stray across, as it always was
        control << QPointF(x0 + 0.05 * w + j(0.05), y1 + 0.13 * h * t + down)
                << QPointF(x0 - 0.12 * w * t, y1 + 0.06 * h + j(0.03));
        break;
    }
    case TailShape::Flick: // a hook down, then a long rising flick
        control << e + te * 0.10 * t + QPointF(0.02, 0.06)
                << QPointF(right + 0.18 * t, std::max(e.y() + 0.10 * t, y1 - 0.1 * h) + j(0.02))
                << QPointF(right + 0.45 * t, std::max(e.y() - 0.05 * t, y1 - 0.35 * h) + j(0.03))
                << QPointF(right + 0.75 * t, y0 + 0.1 * h + j(0.04));
        break;
    case TailShape::Swash: // a dip, then a long swash rising to the right
        control << e + te * 0.08 * t + QPointF(0.03, 0.08)
                << QPointF(right + 0.25 * t, std::max(e.y() + 0.12, y1 - 0.05) + j(0.02))
                << QPointF(right + 0.60 * t, y1 - 0.12 * h + j(0.03))
                << QPointF(right + 0.95 * t, y1 - 0.45 * h + j(0.04));
        break;
    case TailShape::Loop: // back left under the name, then forward again past it
        control << e + te * 0.10 * t + QPointF(0.0, 0.06)
                << QPointF(e.x() - 0.05 * t, std::max(e.y() + 0.1, y1 + 0.10 * h * t))
                << QPointF(x0 + 0.05 * w, y1 + 0.14 * h * t + j(0.02))
                << QPointF(x0 + 0.55 * w, y1 + 0.08 * h * t + j(0.02))
                << QPointF(x1 + 0.05 * w, y1 + 0.04 * h + j(0.02))
                << QPointF(x1 + 0.25 * w * t, y1 - 0.10 * h + j(0.03));
        break;
    }
    const QList<QPointF> points = resample(catmullRom(control, 16), kSampleStep);
    PenRun run;
    const double boldness = random.between(0.85, 1.15);
    for (qsizetype i = 1; i < points.size(); ++i) {
        const double at = double(i) / double(points.size() - 1);
        run.append({points[i], start.width * boldness * tailProfile(at), PenPart::Tail, -1});
    }
    return run;
}

} // namespace moqian
