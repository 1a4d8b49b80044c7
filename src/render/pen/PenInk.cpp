#include "render/pen/PenInk.h"

#include "render/pen/PenCurves.h"

#include <QPolygonF>
#include <array>
#include <cmath>
#include <numbers>

namespace moqian {

namespace {

constexpr int kCapPoints = 20;
// How far an edge may stray from the samples, in character sizes: a quarter pixel of a 72-point
// name at 600 dots per inch.
constexpr double kEdgeTolerance = 0.0004;

// Twice the signed area: the sign tells which way an outline turns.
double signedArea(const QPolygonF& polygon) {
    double area = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[(i + 1) % polygon.size()];
        area += a.x() * b.y() - b.x() * a.y();
    }
    return area;
}

// Every outline of the ink turns the same way, so overlaps add up instead of cancelling.
void addTurningPositive(QPainterPath& ink, QPolygonF polygon) {
    if (polygon.size() < 3)
        return;
    if (signedArea(polygon) < 0)
        std::reverse(polygon.begin(), polygon.end());
    polygon.append(polygon.front());
    ink.addPolygon(polygon);
}

class NibShape {
  public:
    explicit NibShape(const Nib& nib)
        : m_major(std::cos(nib.angle * std::numbers::pi / 180),
                  std::sin(nib.angle * std::numbers::pi / 180)),
          m_ratio(nib.ratio) {
        const QPointF minor(-m_major.y(), m_major.x());
        static const std::array<QPointF, kCapPoints> circle = [] {
            std::array<QPointF, kCapPoints> points;
            for (int i = 0; i < kCapPoints; ++i) {
                const double a = 2 * std::numbers::pi * i / kCapPoints;
                points[i] = QPointF(std::cos(a), std::sin(a));
            }
            return points;
        }();
        for (int i = 0; i < kCapPoints; ++i)
            m_footprint[i] = 0.5 * (circle[i].x() * m_major + m_ratio * circle[i].y() * minor);
    }

    // Half the mark's width across the direction of travel, for a mark `width` wide at most.
    double halfAcross(QPointF normal, double width) const {
        const double along = QPointF::dotProduct(normal, m_major);
        const double across = cross(m_major, normal);
        return width / 2 * std::sqrt(along * along + m_ratio * m_ratio * across * across);
    }

    // The nib's footprint at a point: where a run starts, ends or turns sharply.
    QPolygonF footprint(QPointF at, double width) const {
        QPolygonF polygon;
        const QPointF minor(-m_major.y(), m_major.x());
        for (int i = 0; i < kCapPoints; ++i) {
            const double a = 2 * std::numbers::pi * i / kCapPoints;
            polygon.append(at +
                           width / 2 * (std::cos(a) * m_major + m_ratio * std::sin(a) * minor));
        }
        return polygon;
    }

  private:
    QPointF m_major;
    double m_ratio;
    std::array<QPointF, kCapPoints> m_footprint{}; // for a mark of width 1
};

// The edge without the points a straight line through its neighbours passes within `tolerance`
// of (Douglas–Peucker): a long straight stretch needs two points, not a hundred.
QPolygonF simplified(const QPolygonF& edge, double tolerance) {
    if (edge.size() < 3)
        return edge;
    QList<bool> keep(edge.size(), false);
    keep.front() = keep.back() = true;
    QList<std::pair<qsizetype, qsizetype>> spans{{0, edge.size() - 1}};
    while (!spans.isEmpty()) {
        const auto [from, to] = spans.takeLast();
        const QPointF chord = edge[to] - edge[from];
        const double chordLength = length(chord);
        double farthest = 0;
        qsizetype at = -1;
        for (qsizetype i = from + 1; i < to; ++i) {
            const QPointF d = edge[i] - edge[from];
            const double distance =
                chordLength > 1e-12 ? std::abs(cross(chord, d)) / chordLength : length(d);
            if (distance > farthest) {
                farthest = distance;
                at = i;
            }
        }
        if (at >= 0 && farthest > tolerance) {
            keep[at] = true;
            spans.append({from, at});
            spans.append({at, to});
        }
    }
    QPolygonF out;
    for (qsizetype i = 0; i < edge.size(); ++i)
        if (keep[i])
            out.append(edge[i]);
    return out;
}

// The band between the two edges of one stretch of the run, where the edges cannot fold back.
void addBand(QPainterPath& ink, const PenRun& run, qsizetype from, qsizetype to,
             const NibShape& nib) {
    if (to - from < 1)
        return;
    QPolygonF left;
    QPolygonF right;
    for (qsizetype i = from; i <= to; ++i) {
        const QPointF before = run[std::max(from, i - 1)].at;
        const QPointF after = run[std::min(to, i + 1)].at;
        const QPointF direction = unitVector(after - before);
        const QPointF normal(-direction.y(), direction.x());
        const double half = nib.halfAcross(normal, run[i].width);
        left.append(run[i].at + normal * half);
        right.append(run[i].at - normal * half);
    }
    std::reverse(right.begin(), right.end());
    addTurningPositive(ink, simplified(left, kEdgeTolerance) + simplified(right, kEdgeTolerance));
}

} // namespace

void addRunInk(QPainterPath& ink, const PenRun& run, const Nib& nib) {
    if (run.isEmpty())
        return;
    const NibShape shape(nib);
    ink.setFillRule(Qt::WindingFill);
    addTurningPositive(ink, shape.footprint(run.front().at, run.front().width));
    qsizetype from = 0;
    for (qsizetype i = 1; i + 1 < run.size(); ++i) {
        // Where the run turns tighter than half its width, the inner edge would fold back over
        // itself: the band ends there and the next one starts under the nib's footprint.
        const QPointF in = run[i].at - run[i - 1].at;
        const QPointF out = run[i + 1].at - run[i].at;
        const double lengths = std::max(length(in) * length(out), 1e-18);
        const double sine = std::abs(cross(in, out)) / lengths;
        const bool reverses = QPointF::dotProduct(in, out) < 0.36 * lengths; // past 1.2 rad
        const double step = std::min(length(in), length(out));
        if (reverses || sine * run[i].width / 2 > 0.8 * step) {
            addBand(ink, run, from, i, shape);
            addTurningPositive(ink, shape.footprint(run[i].at, run[i].width));
            from = i;
        }
    }
    addBand(ink, run, from, run.size() - 1, shape);
    addTurningPositive(ink, shape.footprint(run.back().at, run.back().width));
}

} // namespace moqian
