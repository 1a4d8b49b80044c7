#pragma once

#include "render/pen/PenGeometry.h"

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>

namespace moqian {

struct PenMotion;

// A stretch of a run of one part (a stroke, a join or the tail), uncovered along its points as
// the pen passes them, `width` wide with round ends; in character sizes.
struct RevealLine {
    QList<QPointF> points;
    QList<double> times; // when the pen passes each point; never decreasing
    double width = 0;
    PenPart part = PenPart::Stroke;
    bool touchDown = false; // the pen touches down at the first point: a dot before the line
};

// A character the pen has no strokes for, uncovered all at once when the pen reaches it.
struct RevealCell {
    QRectF box;
    double time = 0;
};

// A stretch of the tail's ink, wider than drawn so that its smoothed edges are inside.
struct TailMark {
    QLineF line;
    double width = 0;
};

// When and where the ink of a written name appears, for every player of it (the window, the GIF,
// the animated SVG): each line and cell uncovers the ink under it from its time on, except
// within the tail's region, which only the tail's own lines uncover (a stroke written long
// before must not show the tail early); from `duration` on the whole ink shows, as the still
// picture does.
struct RevealPlan {
    QList<RevealLine> lines; // in writing order
    QList<RevealCell> cells;
    QList<TailMark> tailRegion;
    double duration = 0;
};

RevealPlan planReveal(const PenMotion& motion);

} // namespace moqian
