#pragma once

#include "render/animation/RevealPlan.h"

#include <QImage>
#include <QLineF>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QTransform>

namespace moqian {

// One piece of a reveal plan as a raster player paints it, in character sizes: a short stretch
// of a line, stroked `width` wide with round ends, or a substitute's cell.
struct RevealStep {
    double time = 0;
    QLineF line;
    double width = 0;
    QRectF cell;       // empty for a stretch of a line
    bool tail = false; // a stretch of the tail, which alone uncovers the tail's ink
};
// Every piece in the order they are uncovered; the pieces up to a time uncover what is written
// by then, and a later time only adds pieces. Lines come in short pieces, so that the pen's
// progress shows between two points far apart.
QList<RevealStep> revealSteps(const RevealPlan& plan);

// The plan's tail region in pixels: the tail's ink, which only the tail's own pieces uncover.
QImage paintTailRegion(const RevealPlan& plan, QSize pixels, const QTransform& toPixels);

// The pieces uncovered so far, as masks over the finished ink.
class RevealMasks {
  public:
    RevealMasks(QSize pixels, const QTransform& toPixels, QImage tailRegion);

    // Paints the step into the mask it belongs to; gives the pixels it touched.
    QRect paint(const RevealStep& step);
    // The finished ink uncovered within `area`: what the body's pieces uncover outside the tail's
    // region, and what the tail's pieces uncover.
    QImage uncovered(const QImage& ink, const QRect& area) const;

  private:
    QTransform m_toPixels; // character sizes to pixels
    QImage m_body;
    QImage m_tail;
    QImage m_tailRegion;
};

} // namespace moqian
