#pragma once

#include "catalog/PenDescription.h"
#include "render/pen/PenGeometry.h"

#include <QPainterPath>
#include <QRectF>
#include <optional>

namespace moqian {

class PenRandom;

enum class TailShape { Sweep, Flick, Swash, Loop };

// Where the last stroke leaves the paper.
struct TailStart {
    QPointF end;
    QPointF direction; // unit length
    double width = 0;  // the mark's width there
};

// Where a font's last glyph lets the pen go: its lowest rightmost ink, heading on to the right.
std::optional<TailStart> fontTailStart(const QPainterPath& lastGlyph);

// The shape a choice gives: a user's choice as it is, Auto the style's own or (Auto there too)
// one suited to the exit direction, picked by the seed. None gives nothing.
std::optional<TailShape> tailShapeFor(TailChoice user, TailChoice style, QPointF exitDirection,
                                      PenRandom& random);

// The tail as a run of the pen, leaving `start` in its direction and keeping clear of the name's
// ink box `name`. `reach` scales it (1 for a name one character high); `drop` lowers the parts
// under the name by that many name heights.
PenRun writeTail(const TailStart& start, const QRectF& name, TailShape shape, double reach,
                 PenRandom& random, double drop = 0);

} // namespace moqian
