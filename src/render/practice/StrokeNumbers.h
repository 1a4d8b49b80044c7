#pragma once

#include "render/pen/PenGeometry.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace moqian {

// Where each stroke begins, in the geometry's character sizes: entry k is where the (k+1)-th
// stroke in writing order starts (the first sample carrying its number). Tails have no number.
QList<QPointF> strokeStarts(const PenGeometry& geometry);

// Boxes for the stroke numbers: each as near as it can be above and left of its start point,
// inside `area` and clear of every other box, so that numbers never pile up where strokes begin
// close together. Only when the area has no room left may a box overlap another. One box for each
// start that has a size.
QList<QRectF> placeNumberLabels(const QList<QPointF>& starts, const QList<QSizeF>& sizes,
                                const QRectF& area);

} // namespace moqian
