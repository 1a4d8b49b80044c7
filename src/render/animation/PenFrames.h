#pragma once

#include "render/animation/PenAnimation.h"
#include "render/animation/RevealMasks.h"

#include <QImage>
#include <QRect>

namespace moqian {

// The frames of an animation played forward, each drawn from the one before: only the pieces
// uncovered since are painted and only the pixels they touch are composed again, so a frame
// costs what changed in it, not the whole picture. Every frame equals the animation's own.
class PenFrames {
  public:
    explicit PenFrames(PenAnimation animation);

    // The frame at `seconds` (a time before the last one's holds that one); gives the pixels
    // that changed.
    QRect advanceTo(double seconds);
    const QImage& image() const { return m_frame; }
    bool finished() const { return m_finished; }
    double duration() const { return m_animation.duration(); }

  private:
    PenAnimation m_animation;
    RevealMasks m_masks; // the pieces uncovered so far, painted once each
    QImage m_frame;
    qsizetype m_next = 0; // the first step not painted yet
    bool m_finished = false;
};

} // namespace moqian
