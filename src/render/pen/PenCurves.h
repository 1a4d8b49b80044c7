#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

namespace moqian {

// Curve helpers of the pen, in character sizes.

double length(QPointF v);
QPointF unitVector(QPointF v); // (1, 0) for a null vector
double cross(QPointF a, QPointF b);
double smoothstep(double x); // 0 below 0, 1 above 1, smooth between

// A centripetal Catmull-Rom spline through the points, `perSpan` samples per span; it neither
// overshoots nor loops at uneven spacing, as the data's centre lines have.
QList<QPointF> catmullRom(const QList<QPointF>& points, int perSpan);

// Points `step` apart along the polyline, keeping both ends.
QList<QPointF> resample(const QList<QPointF>& polyline, double step);

// Arc length at each point.
QList<double> arcLengths(const QList<QPointF>& polyline);

// A Gaussian low-pass along the sequence that keeps both ends and their directions (odd
// reflection at the ends): the rounding a quick hand gives a run's corners.
QList<QPointF> smoothPinned(const QList<QPointF>& points, double sigma);
QList<double> smoothPinned(const QList<double>& values, double sigma);

// Points of a cubic Bézier, both ends included.
QList<QPointF> cubic(QPointF p0, QPointF p1, QPointF p2, QPointF p3, int samples);

// Whether the segments a–b and c–d cross at a point strictly inside both.
bool segmentsCross(QPointF a, QPointF b, QPointF c, QPointF d);
// Whether any segment of one polyline crosses any of the other.
bool polylinesCross(const QList<QPointF>& one, const QList<QPointF>& other);

} // namespace moqian
