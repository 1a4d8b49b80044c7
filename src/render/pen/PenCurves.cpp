/*
 * Stateless polyline helpers in character sizes: splines, even resampling, pinned Gaussian
 * smoothing, Bézier sampling and crossing tests. Both smoothPinned overloads share one template.
 */
#include "render/pen/PenCurves.h"

#include <QPolygonF>
#include <QRectF>
#include <algorithm>
#include <cmath>

namespace moqian {

double length(QPointF v) {
    return std::sqrt(v.x() * v.x() + v.y() * v.y());
}

QPointF unitVector(QPointF v) {
    const double n = length(v);
    // Vectors shorter than 1e-12 have no usable direction, so (1, 0) is returned instead of
    // dividing by nearly zero.
    return n > 1e-12 ? v / n : QPointF(1, 0);
}

double cross(QPointF a, QPointF b) {
    return a.x() * b.y() - a.y() * b.x();
}

double smoothstep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    // 3x² − 2x³ is 0 and 1 at the ends with zero slope there; x = 0.5 gives 0.5 and x = 0.25 gives
    // 0.15625.
    return x * x * (3 - 2 * x);
}

QList<QPointF> catmullRom(const QList<QPointF>& input, int perSpan) {
    QList<QPointF> p;
    // Points within 1e-6 of the last kept one are dropped, so no span has zero length.
    for (const QPointF& point : input)
        if (p.isEmpty() || length(point - p.back()) > 1e-6)
            p.append(point);
    if (p.size() < 2)
        return p;
    QList<QPointF> out;
    out.reserve(qsizetype(p.size()) * perSpan + 1);
    const qsizetype n = p.size();
    // Beyond either end the neighbour is mirrored through the end point, so end spans get a
    // control point: with p[0] = (0,0) and p[1] = (1,0), index −1 gives (−1,0).
    auto at = [&](qsizetype i) {
        if (i < 0)
            return 2 * p[0] - p[1];
        if (i >= n)
            return 2 * p[n - 1] - p[n - 2];
        return p[i];
    };
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        const double t0 = 0;
        // Knots are spaced by the square root of each chord, floored so that equal points cannot
        // make a zero interval.
        const double t1 = t0 + std::sqrt(std::max(length(p1 - p0), 1e-9));
        const double t2 = t1 + std::sqrt(std::max(length(p2 - p1), 1e-9));
        const double t3 = t2 + std::sqrt(std::max(length(p3 - p2), 1e-9));
        for (int k = 0; k < perSpan; ++k) {
            // t runs from t1 up to but not including t2: a span's end is the next span's start,
            // and the last point is appended after the loop.
            const double t = t1 + (t2 - t1) * k / perSpan;
            const QPointF a1 = (t1 - t) / (t1 - t0) * p0 + (t - t0) / (t1 - t0) * p1;
            const QPointF a2 = (t2 - t) / (t2 - t1) * p1 + (t - t1) / (t2 - t1) * p2;
            const QPointF a3 = (t3 - t) / (t3 - t2) * p2 + (t - t2) / (t3 - t2) * p3;
            const QPointF b1 = (t2 - t) / (t2 - t0) * a1 + (t - t0) / (t2 - t0) * a2;
            const QPointF b2 = (t3 - t) / (t3 - t1) * a2 + (t - t1) / (t3 - t1) * a3;
            out.append((t2 - t) / (t2 - t1) * b1 + (t - t1) / (t2 - t1) * b2);
        }
    }
    out.append(p.back());
    return out;
}

QList<double> arcLengths(const QList<QPointF>& polyline) {
    QList<double> s;
    s.reserve(polyline.size());
    double total = 0;
    for (qsizetype i = 0; i < polyline.size(); ++i) {
        if (i > 0)
            total += length(polyline[i] - polyline[i - 1]);
        s.append(total);
    }
    return s;
}

QList<QPointF> resample(const QList<QPointF>& polyline, double step) {
    if (polyline.size() < 2)
        return polyline;
    const QList<double> s = arcLengths(polyline);
    const double total = s.back();
    // At least two points, spaced evenly total/(n−1) apart and no farther than step; total 10 with
    // step 3 gives n = ceil(3.33) + 1 = 5, points 2.5 apart.
    const int n = std::max(2, int(std::ceil(total / step)) + 1);
    QList<QPointF> out;
    out.reserve(n);
    qsizetype j = 0;
    for (int i = 0; i < n; ++i) {
        const double at = total * i / (n - 1);
        while (j + 2 < polyline.size() && s[j + 1] < at)
            ++j;
        const double span = s[j + 1] - s[j];
        const double f = span > 1e-12 ? std::clamp((at - s[j]) / span, 0.0, 1.0) : 0.0;
        out.append(polyline[j] + (polyline[j + 1] - polyline[j]) * f);
    }
    return out;
}

namespace {

QList<double> gaussianKernel(double sigma, qsizetype limit) {
    // The radius is three sigmas, capped at limit, and the weights are divided by their sum, so a
    // constant sequence stays constant even with a capped kernel.
    const qsizetype r = std::min<qsizetype>(qsizetype(3 * sigma), limit);
    QList<double> k;
    double sum = 0;
    for (qsizetype i = -r; i <= r; ++i) {
        const double x = double(i) / sigma;
        k.append(std::exp(-0.5 * x * x));
        sum += k.back();
    }
    for (double& v : k)
        v /= sum;
    return k;
}

template <typename T> QList<T> smoothSequence(const QList<T>& x, double sigma) {
    if (sigma < 0.5 || x.size() < 3)
        return x;
    // Capping the radius at size − 1 keeps the reflected index in range: with n = 5, i + j spans
    // −4..8 and maps back onto x[0]..x[4].
    const QList<double> k = gaussianKernel(sigma, x.size() - 1);
    const qsizetype r = k.size() / 2;
    const qsizetype n = x.size();
    // Odd reflection about each end keeps the end and its direction.
    auto at = [&](qsizetype i) -> T {
        if (i < 0)
            return 2 * x[0] - x[-i];
        if (i >= n)
            return 2 * x[n - 1] - x[2 * (n - 1) - i];
        return x[i];
    };
    QList<T> out;
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        T sum{};
        for (qsizetype j = -r; j <= r; ++j)
            sum += at(i + j) * k[j + r];
        out.append(sum);
    }
    return out;
}

} // namespace

QList<QPointF> smoothPinned(const QList<QPointF>& points, double sigma) {
    return smoothSequence(points, sigma);
}

QList<double> smoothPinned(const QList<double>& values, double sigma) {
    return smoothSequence(values, sigma);
}

QList<QPointF> cubic(QPointF p0, QPointF p1, QPointF p2, QPointF p3, int samples) {
    QList<QPointF> out;
    out.reserve(samples);
    for (int i = 0; i < samples; ++i) {
        // t steps by 1/(samples − 1) from 0 to 1, so the ends are exactly p0 and p3; samples = 4
        // gives t = 0, 1/3, 2/3, 1.
        const double t = double(i) / (samples - 1);
        const double u = 1 - t;
        out.append(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3);
    }
    return out;
}

bool segmentsCross(QPointF a, QPointF b, QPointF c, QPointF d) {
    const QPointF r = b - a;
    const QPointF s = d - c;
    const double den = cross(r, s);
    if (std::abs(den) < 1e-12)
        return false;
    // t and u are the fractions along a–b and c–d where the two lines meet; the strict bounds
    // leave out touching at an end and parallel segments.
    const double t = cross(c - a, s) / den;
    const double u = cross(c - a, r) / den;
    return t > 0 && t < 1 && u > 0 && u < 1;
}

bool polylinesCross(const QList<QPointF>& one, const QList<QPointF>& other) {
    if (one.size() < 2 || other.size() < 2)
        return false;
    const QRectF a = QPolygonF(one).boundingRect();
    const QRectF b = QPolygonF(other).boundingRect();
    if (a.right() < b.left() || b.right() < a.left() || a.bottom() < b.top() ||
        b.bottom() < a.top())
        return false;
    for (qsizetype j = 0; j + 1 < other.size(); ++j) {
        const QPointF c = other[j];
        const QPointF d = other[j + 1];
        // Segments of the other line outside this one's box cannot cross it.
        if (std::max(c.x(), d.x()) < a.left() || std::min(c.x(), d.x()) > a.right() ||
            std::max(c.y(), d.y()) < a.top() || std::min(c.y(), d.y()) > a.bottom())
            continue;
        const double left = std::min(c.x(), d.x()), right = std::max(c.x(), d.x());
        const double top = std::min(c.y(), d.y()), bottom = std::max(c.y(), d.y());
        for (qsizetype i = 0; i + 1 < one.size(); ++i) {
            const QPointF p = one[i];
            const QPointF q = one[i + 1];
            // A segment is skipped when both its ends lie on one side of the other segment's box.
            if ((p.x() < left && q.x() < left) || (p.x() > right && q.x() > right) ||
                (p.y() < top && q.y() < top) || (p.y() > bottom && q.y() > bottom))
                continue;
            if (segmentsCross(p, q, c, d))
                return true;
        }
    }
    return false;
}

} // namespace moqian
