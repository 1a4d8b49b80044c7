#pragma once

#include "render/DrawingInputs.h"
#include "render/Picture.h"
#include "render/pen/PenGeometry.h"
#include "render/pen/PenTimeline.h"

#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QTransform>
#include <memory>
#include <optional>

namespace moqian {

class Canvas;
class FontRegistry;

// A written name as the pen moves: its geometry, where it lands on the canvas and when each
// point of it is written.
struct PenMotion {
    std::shared_ptr<const PenGeometry> geometry;
    QTransform placement; // character sizes to the canvas's twips
    PenTimeline timeline;
};

// The motion of the drawing's name; nothing when the drawing is not a name written by a pen
// (a font style, no name, unreadable stroke data). The canvas measures, as it would draw.
std::optional<PenMotion> penMotionFor(const DrawingInputs& inputs, Canvas& canvas,
                                      FontRegistry& fonts);

// The width a run is uncovered at: wider than any mark the pen leaves along it, and than the
// outline bodies reach (`PenGeometry::outlineReach`) where the bodies are outlines.
double revealWidth(const PenRun& run, double outlineReach);
// The box a substitute character is uncovered in, its glyph's overhang included.
QRectF substituteCell(const SubstituteGlyph& glyph);

// One piece of the name uncovered at `time`, in character sizes: a short stretch of a run,
// stroked `width` wide with round ends, or a substitute's cell.
struct RevealStep {
    double time = 0;
    QLineF line;
    double width = 0;
    QRectF cell;       // empty for a stretch of a run
    bool tail = false; // a stretch of the tail, which alone uncovers the tail's ink
};
// Every piece in the order they are uncovered; the pieces up to a time uncover what is written
// by then, and a later time only adds pieces.
QList<RevealStep> revealSteps(const PenMotion& motion);

// The signature being written, frame by frame, drawn as renderPicture draws it at the options'
// scale and ground: the frame at 0 holds no ink, the ink only grows, and from the duration on the
// frame is the still picture.
// Paints the step into the mask it belongs to, as every frame paints it; gives the pixels it
// touched.
QRect paintRevealStep(const RevealStep& step, const QTransform& toPixels, QImage& bodyMask,
                      QImage& tailMask);
// The finished ink uncovered within `area`: what the body's pieces uncover outside the tail's
// region, and what the tail's pieces uncover.
QImage uncoveredInk(const QImage& bodyMask, const QImage& tailMask, const QImage& tailRegion,
                    const QImage& ink, const QRect& area);

class PenAnimation {
  public:
    // Nothing when the drawing is not a name written by a pen.
    // `still`, when given, is the still picture already drawn at these options (a window's
    // canvas), so it is not drawn again. With the options' area, that part of the picture alone.
    static std::optional<PenAnimation> make(const DrawingInputs& inputs, FontRegistry& fonts,
                                            const PictureOptions& options,
                                            const QImage& still = {});

    double duration() const { return m_motion.timeline.duration(); }
    QImage frame(double t) const;
    const QImage& still() const { return m_still; }
    // What frame() composes, for a player that draws each frame from the one before.
    const QList<RevealStep>& steps() const { return m_steps; }
    const QImage& ground() const { return m_ground; }
    const QImage& ink() const { return m_ink; }
    // Where the tail's ink lies: the name's other pieces never uncover it, the tail's own do.
    const QImage& tailRegion() const { return m_tailRegion; }
    const QTransform& toPixels() const { return m_toPixels; }

  private:
    PenAnimation(PenMotion motion, QImage ground, QImage ink, QImage still, QTransform toPixels);

    PenMotion m_motion;
    QList<RevealStep> m_steps;
    QImage m_ground; // the background alone
    QImage m_ink;    // the finished ink alone, on transparency
    QImage m_still;
    QTransform m_toPixels; // character sizes to the frame's pixels
    QImage m_tailRegion;
};

} // namespace moqian
