/*
 * Plays an animation forward: the masks and the frame persist between calls, starting from the
 * ground. Each call paints only steps not painted yet and recomposes only their bounding
 * rectangle.
 */
#include "render/animation/PenFrames.h"

#include <QPainter>

namespace moqian {

PenFrames::PenFrames(PenAnimation animation)
    : m_animation(std::move(animation)), m_masks(m_animation.masks()),
      m_frame(m_animation.ground()) {}

QRect PenFrames::advanceTo(double seconds) {
    if (m_finished)
        return {};
    // Past the duration the frame jumps to the still picture and reports the whole rect; later
    // calls report nothing.
    if (seconds >= m_animation.duration()) {
        m_finished = true;
        m_frame = m_animation.still();
        return m_frame.rect();
    }
    const QList<RevealStep>& steps = m_animation.steps();
    QRect changed;
    while (m_next < steps.size() && steps[m_next].time <= seconds)
        changed |= m_masks.paint(steps[m_next++]);
    changed &= m_frame.rect();
    if (changed.isEmpty())
        return {};
    // The changed pixels composed again from the ground: the masks' cover of the ink over it.
    const QImage inked = m_masks.uncovered(m_animation.ink(), changed);
    QPainter painter(&m_frame);
    // Source replaces the changed pixels with the ground, dropping their old ink before the new
    // cover is drawn over it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(changed.topLeft(), m_animation.ground(), changed);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(changed.topLeft(), inked);
    return changed;
}

} // namespace moqian
