#include "render/animation/RevealPlan.h"

#include "render/animation/PenMotion.h"

#include <algorithm>

namespace moqian {

namespace {

// A line is this much wider than the widest mark of its run, so that the nib's whole mark,
// its slant and the ink's smoothing are uncovered once the pen has passed.
constexpr double kRevealMargin = 1.6;
// A substitute is uncovered this far around its cell: glyphs overhang their cell.
constexpr double kCellOverhang = 0.15;

// The width a run is uncovered at: wider than any mark the pen leaves along it, and than the
// outline bodies reach where the bodies are outlines.
double revealWidth(const PenRun& run, double outlineReach) {
    double widest = 0;
    for (const PenSample& sample : run)
        widest = std::max(widest, sample.width);
    return std::max(widest, 2 * outlineReach) * kRevealMargin + 0.01;
}

QRectF revealedCell(const SubstituteGlyph& glyph) {
    const double margin = glyph.size * kCellOverhang;
    return glyph.cell().adjusted(-margin, -margin, margin, margin);
}

// The run cut where its part changes: each line starts where the one before it ended.
void addLines(const PenRun& run, const QList<double>& times, double outlineReach,
              QList<RevealLine>& lines) {
    // Outline bodies need the wider line along strokes only: joins and the tail are the nib's.
    const double strokeWidth = revealWidth(run, outlineReach);
    const double nibWidth = revealWidth(run, 0);
    for (qsizetype i = 0; i < run.size(); ++i) {
        const PenPart part = run[i].part;
        if (i == 0 || run[i - 1].part != part) {
            RevealLine line;
            line.width = part == PenPart::Stroke ? strokeWidth : nibWidth;
            line.part = part;
            line.touchDown = i == 0;
            if (i > 0) {
                line.points.append(run[i - 1].at);
                line.times.append(times[i - 1]);
            }
            lines.append(line);
        }
        lines.back().points.append(run[i].at);
        lines.back().times.append(times[i]);
    }
}

} // namespace

RevealPlan planReveal(const PenMotion& motion) {
    RevealPlan plan;
    const PenGeometry& geometry = *motion.geometry;
    for (qsizetype r = 0; r < geometry.runs.size(); ++r) {
        const PenRun& run = geometry.runs[r];
        addLines(run, motion.timeline.sampleTimes()[r], geometry.outlineReach, plan.lines);
        for (qsizetype i = 1; i < run.size(); ++i)
            if (run[i].part == PenPart::Tail)
                plan.tailRegion.append(
                    {QLineF(run[i - 1].at, run[i].at), run[i].width * kRevealMargin});
    }
    for (qsizetype s = 0; s < geometry.substitutes.size(); ++s)
        plan.cells.append(
            {revealedCell(geometry.substitutes[s]), motion.timeline.substituteTimes()[s]});
    plan.duration = motion.timeline.duration();
    return plan;
}

} // namespace moqian
