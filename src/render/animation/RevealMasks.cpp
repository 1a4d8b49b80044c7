/*
 * revealSteps cuts each plan line into short timed pieces and sorts them with the cells by time.
 * RevealMasks::paint strokes each piece into a body or tail mask and reports the pixels it
 * touched. uncovered then cuts the tail region out of the body mask, adds the tail mask, and keeps
 * the ink only under the result.
 */
#include "render/animation/RevealMasks.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace moqian {

namespace {

// A stretch of a line is uncovered at most this long after the pen entered it.
constexpr double kStepSeconds = 0.02;

} // namespace

QList<RevealStep> revealSteps(const RevealPlan& plan) {
    QList<RevealStep> steps;
    for (const RevealLine& line : plan.lines) {
        const bool tail = line.part == PenPart::Tail;
        const QList<QPointF>& at = line.points;
        // A touch-down adds a zero-length piece at the first point's time, which paint draws as a
        // dot.
        if (line.touchDown)
            steps.append(
                {line.times.front(), QLineF(at.front(), at.front()), line.width, {}, tail});
        for (qsizetype i = 1; i < at.size(); ++i) {
            const double span = line.times[i] - line.times[i - 1];
            // A 0.05 s span gives ceil(2.5) = 3 pieces, ending a third, two thirds and all the way
            // along, 0.0167 s apart; a zero span still gives one piece.
            const int pieces = std::max(1, int(std::ceil(span / kStepSeconds)));
            for (int k = 1; k <= pieces; ++k) {
                const double from = double(k - 1) / pieces;
                const double to = double(k) / pieces;
                const QPointF a = at[i - 1] + (at[i] - at[i - 1]) * from;
                const QPointF b = at[i - 1] + (at[i] - at[i - 1]) * to;
                steps.append({line.times[i - 1] + span * to, QLineF(a, b), line.width, {}, tail});
            }
        }
    }
    for (const RevealCell& cell : plan.cells)
        steps.append({cell.time, {}, 0, cell.box});
    // Stable, so pieces with equal times keep line order and cells come after lines at the same
    // time.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const RevealStep& a, const RevealStep& b) { return a.time < b.time; });
    return steps;
}

QImage paintTailRegion(const RevealPlan& plan, QSize pixels, const QTransform& toPixels) {
    QImage region(pixels, QImage::Format_ARGB32_Premultiplied);
    region.fill(Qt::transparent);
    QPainter painter(&region);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(toPixels);
    for (const TailMark& mark : plan.tailRegion) {
        painter.setPen(QPen(Qt::black, mark.width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(mark.line);
    }
    return region;
}

RevealMasks::RevealMasks(QSize pixels, const QTransform& toPixels, QImage tailRegion)
    : m_toPixels(toPixels), m_body(pixels, QImage::Format_ARGB32_Premultiplied),
      m_tailRegion(std::move(tailRegion)) {
    m_body.fill(Qt::transparent);
    // Copied after the fill, so the tail mask starts transparent at the same size.
    m_tail = m_body.copy();
}

QRect RevealMasks::paint(const RevealStep& step) {
    QPainter painter(step.tail ? &m_tail : &m_body);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(m_toPixels);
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
    return m_toPixels.mapRect(touched).toAlignedRect().adjusted(-2, -2, 2, 2);
}

QImage RevealMasks::uncovered(const QImage& ink, const QRect& area) const {
    QImage inked = m_body.copy(area);
    QPainter painter(&inked);
    // DestinationOut erases the body's cover where the tail region has ink, SourceOver adds the
    // tail's own pieces, and SourceIn keeps the ink only under the combined cover, scaled by its
    // alpha.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.drawImage(QPoint(0, 0), m_tailRegion, area);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QPoint(0, 0), m_tail, area);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.drawImage(QPoint(0, 0), ink, area);
    return inked;
}

} // namespace moqian
