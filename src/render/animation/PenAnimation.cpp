#include "render/animation/PenAnimation.h"

#include "render/ImageCanvas.h"
#include "render/Layouts.h"
#include "render/pen/PenRender.h"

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
        auto tailAt = [&](qsizetype i) { return run[i].part == PenPart::Tail; };
        steps.append(
            {times.front(), QLineF(run.front().at, run.front().at), widthAt(0), {}, tailAt(0)});
        for (qsizetype i = 1; i < run.size(); ++i) {
            // Short pieces, so that the pen's progress shows between two samples far apart.
            const double span = times[i] - times[i - 1];
            const int pieces = std::max(1, int(std::ceil(span / kStepSeconds)));
            for (int k = 1; k <= pieces; ++k) {
                const double from = double(k - 1) / pieces;
                const double to = double(k) / pieces;
                const QPointF a = run[i - 1].at + (run[i].at - run[i - 1].at) * from;
                const QPointF b = run[i - 1].at + (run[i].at - run[i - 1].at) * to;
                steps.append({times[i - 1] + span * to, QLineF(a, b), widthAt(i), {}, tailAt(i)});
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
                        ImageCanvas::Ground::Transparent, options.area);
    std::optional<PenMotion> motion = penMotionFor(in, measure, fonts);
    if (!motion)
        return std::nullopt;
    DrawingInputs groundOnly = in;
    groundOnly.style.reset();
    QImage ground = renderPicture(groundOnly, fonts, options);
    QImage ink = renderPicture(in, fonts, {options.scale, true, options.area});
    QImage still = options.transparent ? ink
                   : drawn.isNull()    ? renderPicture(in, fonts, options)
                                       : drawn;
    const double pixelsPerTwip = 1 / measure.twipsPerPixel();
    const QTransform toPixels = motion->placement *
                                QTransform::fromScale(pixelsPerTwip, pixelsPerTwip) *
                                QTransform::fromTranslate(-options.area.x(), -options.area.y());
    return PenAnimation(std::move(*motion), std::move(ground), std::move(ink), std::move(still),
                        toPixels);
}

PenAnimation::PenAnimation(PenMotion motion, QImage ground, QImage ink, QImage still,
                           QTransform toPixels)
    : m_motion(std::move(motion)), m_ground(std::move(ground)), m_ink(std::move(ink)),
      m_still(std::move(still)), m_toPixels(toPixels),
      m_tailRegion(m_ink.size(), QImage::Format_ARGB32_Premultiplied) {
    m_steps = revealSteps(m_motion);
    // The tail's marks, wider than drawn so that their smoothed edges are inside.
    m_tailRegion.fill(Qt::transparent);
    QPainter painter(&m_tailRegion);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(m_toPixels);
    for (const PenRun& run : m_motion.geometry->runs)
        for (qsizetype i = 1; i < run.size(); ++i)
            if (run[i].part == PenPart::Tail) {
                const double width = run[i].width * kRevealMargin;
                painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap));
                painter.drawLine(run[i - 1].at, run[i].at);
            }
}

QImage PenAnimation::frame(double t) const {
    // The finished picture needs no mask: it is the still one, pixel for pixel.
    if (t >= duration())
        return m_still;
    QImage bodyMask(m_ink.size(), QImage::Format_ARGB32_Premultiplied);
    bodyMask.fill(Qt::transparent);
    QImage tailMask = bodyMask;
    // Always the same pieces in the same order: a later frame paints over an earlier one's
    // masks, so no pixel of them loses coverage.
    for (const RevealStep& step : m_steps) {
        if (step.time > t)
            break;
        paintRevealStep(step, m_toPixels, bodyMask, tailMask);
    }
    const QImage inked = uncoveredInk(bodyMask, tailMask, m_tailRegion, m_ink, m_ink.rect());
    QImage frame = m_ground.copy();
    QPainter painter(&frame);
    painter.drawImage(0, 0, inked);
    return frame;
}

QRect paintRevealStep(const RevealStep& step, const QTransform& toPixels, QImage& bodyMask,
                      QImage& tailMask) {
    QPainter painter(step.tail ? &tailMask : &bodyMask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(toPixels);
    painter.setBrush(Qt::black);
    QRectF touched;
    if (!step.cell.isEmpty()) {
        painter.setPen(Qt::NoPen);
        painter.drawRect(step.cell);
        touched = step.cell;
    } else {
        painter.setPen(QPen(Qt::black, step.width, Qt::SolidLine, Qt::RoundCap));
        if (step.line.p1() == step.line.p2())
            painter.drawPoint(step.line.p1());
        else
            painter.drawLine(step.line);
        const double half = step.width / 2;
        touched =
            QRectF(step.line.p1(), step.line.p2()).normalized().adjusted(-half, -half, half, half);
    }
    // Two pixels more for the smoothing along the edges.
    return toPixels.mapRect(touched).toAlignedRect().adjusted(-2, -2, 2, 2);
}

QImage uncoveredInk(const QImage& bodyMask, const QImage& tailMask, const QImage& tailRegion,
                    const QImage& ink, const QRect& area) {
    QImage inked = bodyMask.copy(area);
    QPainter painter(&inked);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.drawImage(QPoint(0, 0), tailRegion, area);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QPoint(0, 0), tailMask, area);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.drawImage(QPoint(0, 0), ink, area);
    return inked;
}

} // namespace moqian
