#pragma once

#include "render/DrawingInputs.h"
#include "render/Picture.h"
#include "render/animation/RevealMasks.h"
#include "render/animation/RevealPlan.h"

#include <QImage>
#include <QTransform>
#include <optional>

namespace moqian {

class FontRegistry;

// The signature being written, frame by frame, drawn as renderPicture draws it at the options'
// scale and ground: the frame at 0 holds no ink, the ink only grows as the reveal plan uncovers
// it, and from the duration on the frame is the still picture.
class PenAnimation {
  public:
    // Nothing when the drawing is not a name written by a pen.
    // `still`, when given, is the still picture already drawn at these options (a window's
    // canvas), so it is not drawn again. With the options' area, that part of the picture alone.
    static std::optional<PenAnimation> make(const DrawingInputs& inputs, FontRegistry& fonts,
                                            const PictureOptions& options,
                                            const QImage& still = {});

    double duration() const { return m_plan.duration; }
    QImage frame(double t) const;
    const QImage& still() const { return m_still; }
    const RevealPlan& plan() const { return m_plan; }
    // What frame() composes, for a player that draws each frame from the one before.
    const QList<RevealStep>& steps() const { return m_steps; }
    const QImage& ground() const { return m_ground; }
    const QImage& ink() const { return m_ink; }
    // Fresh masks for this animation's pixels, nothing uncovered yet.
    RevealMasks masks() const { return RevealMasks(m_ink.size(), m_toPixels, m_tailRegion); }
    // Where the tail's ink lies: the name's other pieces never uncover it, the tail's own do.
    const QImage& tailRegion() const { return m_tailRegion; }

  private:
    PenAnimation(RevealPlan plan, QImage ground, QImage ink, QImage still, QTransform toPixels);

    RevealPlan m_plan;
    QList<RevealStep> m_steps;
    QImage m_ground; // the background alone
    QImage m_ink;    // the finished ink alone, on transparency
    QImage m_still;
    QTransform m_toPixels; // character sizes to the frame's pixels
    QImage m_tailRegion;
};

} // namespace moqian
