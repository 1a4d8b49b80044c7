#include "render/PenAnimation.h"

#include "render/ImageCanvas.h"
#include "render/Layouts.h"
#include "render/PenRender.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace moqian {

namespace {

// The mask is this much wider than the widest mark of its run, so that the nib's whole mark,
// its slant and the ink's smoothing are uncovered once the pen has passed.
constexpr double kRevealMargin = 1.6;
// A substitute's cell reaches this far around its nominal square: glyphs overhang their cell.
constexpr double kCellOverhang = 0.15;
// A stretch of a run is uncovered at most this long after the pen entered it.
constexpr double kStepSeconds = 0.02;

} // namespace

std::optional<PenMotion> penMotionFor(const DrawingInputs& in, Canvas& canvas,
                                      FontRegistry& fonts) {
    if (!in.style || in.style->kind != StyleKind::Pen || in.chineseName.isEmpty())
        return std::nullopt;
    std::shared_ptr<const PenGeometry> geometry = penGeometryFor(in, canvas, fonts);
    if (!geometry || geometry->bounds.isEmpty())
        return std::nullopt;
    const LayoutFrame frame{canvas.sizeTwips(), in.at, in.defaultOffsetX, in.defaultOffsetY};
    const QTransform placement = penPlacement(*geometry, in, frame);
    PenTimeline timeline(*geometry);
    return PenMotion{std::move(geometry), placement, std::move(timeline)};
}

double revealWidth(const PenRun& run, double outlineReach) {
    double widest = 0;
    for (const PenSample& sample : run)
        widest = std::max(widest, sample.width);
    return std::max(widest, 2 * outlineReach) * kRevealMargin + 0.01;
}

QRectF substituteCell(const SubstituteGlyph& glyph) {
    const double margin = glyph.size * kCellOverhang;
    return QRectF(glyph.topLeft, QSizeF(glyph.size, glyph.size))
        .adjusted(-margin, -margin, margin, margin);
}

QList<RevealStep> revealSteps(const PenMotion& motion) {
    QList<RevealStep> steps;
    const PenGeometry& geometry = *motion.geometry;
    for (qsizetype r = 0; r < geometry.runs.size(); ++r) {
        const PenRun& run = geometry.runs[r];
        const QList<double>& times = motion.timeline.sampleTimes()[r];
        if (run.isEmpty())
            continue;
        // Outline bodies need the wider mask along strokes only: joins and the tail are the nib's.
        const double width = revealWidth(run, geometry.outlineReach);
        const double nibWidth = revealWidth(run, 0);
        auto widthAt = [&](qsizetype i) {
            return run[i].part == PenPart::Stroke ? width : nibWidth;
        };
        steps.append({times.front(), QLineF(run.front().at, run.front().at), widthAt(0), {}});
        for (qsizetype i = 1; i < run.size(); ++i) {
            // Short pieces, so that the pen's progress shows between two samples far apart.
            const double span = times[i] - times[i - 1];
            const int pieces = std::max(1, int(std::ceil(span / kStepSeconds)));
            for (int k = 1; k <= pieces; ++k) {
                const double from = double(k - 1) / pieces;
                const double to = double(k) / pieces;
                const QPointF a = run[i - 1].at + (run[i].at - run[i - 1].at) * from;
                const QPointF b = run[i - 1].at + (run[i].at - run[i - 1].at) * to;
                steps.append({times[i - 1] + span * to, QLineF(a, b), widthAt(i), {}});
            }
        }
    }
    for (qsizetype s = 0; s < geometry.substitutes.size(); ++s)
        steps.append(
            {motion.timeline.substituteTimes()[s], {}, 0, substituteCell(geometry.substitutes[s])});
    std::stable_sort(steps.begin(), steps.end(),
                     [](const RevealStep& a, const RevealStep& b) { return a.time < b.time; });
    return steps;
}

std::optional<PenAnimation> PenAnimation::make(const DrawingInputs& in, FontRegistry& fonts,
                                               const PictureOptions& options, const QImage& drawn) {
    ImageCanvas measure(pictureSize(options), 96.0 * options.scale,
                        ImageCanvas::Ground::Transparent);
    std::optional<PenMotion> motion = penMotionFor(in, measure, fonts);
    if (!motion)
        return std::nullopt;
    DrawingInputs groundOnly = in;
    groundOnly.style.reset();
    QImage ground = renderPicture(groundOnly, fonts, options);
    QImage ink = renderPicture(in, fonts, {options.scale, true});
    QImage still = options.transparent ? ink
                   : drawn.isNull()    ? renderPicture(in, fonts, options)
                                       : drawn;
    const double pixelsPerTwip = 1 / measure.twipsPerPixel();
    const QTransform toPixels =
        motion->placement * QTransform::fromScale(pixelsPerTwip, pixelsPerTwip);
    return PenAnimation(std::move(*motion), std::move(ground), std::move(ink), std::move(still),
                        toPixels);
}

PenAnimation::PenAnimation(PenMotion motion, QImage ground, QImage ink, QImage still,
                           QTransform toPixels)
    : m_motion(std::move(motion)), m_ground(std::move(ground)), m_ink(std::move(ink)),
      m_still(std::move(still)), m_toPixels(toPixels) {
    m_steps = revealSteps(m_motion);
}

QImage PenAnimation::frame(double t) const {
    // The finished picture needs no mask: it is the still one, pixel for pixel.
    if (t >= duration())
        return m_still;
    QImage mask(m_ink.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(m_toPixels);
        painter.setBrush(Qt::black);
        // Always the same pieces in the same order: a later frame paints over an earlier one's
        // mask, so no pixel of it loses coverage.
        for (const RevealStep& step : m_steps) {
            if (step.time > t)
                break;
            if (!step.cell.isEmpty()) {
                painter.setPen(Qt::NoPen);
                painter.drawRect(step.cell);
                continue;
            }
            painter.setPen(QPen(Qt::black, step.width, Qt::SolidLine, Qt::RoundCap));
            if (step.line.p1() == step.line.p2())
                painter.drawPoint(step.line.p1());
            else
                painter.drawLine(step.line);
        }
        // Keeps of the finished ink what the mask covers.
        painter.resetTransform();
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.drawImage(0, 0, m_ink);
    }
    QImage frame = m_ground.copy();
    QPainter painter(&frame);
    painter.drawImage(0, 0, mask);
    return frame;
}

} // namespace moqian
