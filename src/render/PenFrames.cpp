#include "render/PenFrames.h"

#include <QPainter>
#include <cmath>

namespace moqian {

PenFrames::PenFrames(PenAnimation animation)
    : m_animation(std::move(animation)),
      m_mask(m_animation.ink().size(), QImage::Format_ARGB32_Premultiplied),
      m_frame(m_animation.ground()) {
    m_mask.fill(Qt::transparent);
}

QRect PenFrames::paintStep(const RevealStep& step) {
    // The same painter settings as PenAnimation::frame, piece by piece in the same order, so the
    // mask grows into the very one it paints at once.
    QPainter painter(&m_mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(m_animation.toPixels());
    painter.setBrush(Qt::black);
    QRectF touched;
    if (!step.cell.isEmpty()) {
        painter.setPen(Qt::NoPen);
        painter.drawRect(step.cell);
        touched = step.cell;
    } else {
        painter.setPen(QPen(Qt::black, step.width, Qt::SolidLine, Qt::RoundCap));
        if (step.line.p1() == step.line.p2())
            painter.drawPoint(step.line.p1());
        else
            painter.drawLine(step.line);
        const double half = step.width / 2;
        touched =
            QRectF(step.line.p1(), step.line.p2()).normalized().adjusted(-half, -half, half, half);
    }
    // Two pixels more for the smoothing along the edges.
    return m_animation.toPixels().mapRect(touched).toAlignedRect().adjusted(-2, -2, 2, 2);
}

QRect PenFrames::advanceTo(double seconds) {
    if (m_finished)
        return {};
    if (seconds >= m_animation.duration()) {
        m_finished = true;
        m_frame = m_animation.still();
        return m_frame.rect();
    }
    const QList<RevealStep>& steps = m_animation.steps();
    QRect changed;
    while (m_next < steps.size() && steps[m_next].time <= seconds)
        changed |= paintStep(steps[m_next++]);
    changed &= m_frame.rect();
    if (changed.isEmpty())
        return {};
    // The changed pixels composed again from the ground: the mask's cover of the ink over it.
    QImage inked = m_mask.copy(changed);
    {
        QPainter painter(&inked);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.drawImage(QPoint(0, 0), m_animation.ink(), changed);
    }
    QPainter painter(&m_frame);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(changed.topLeft(), m_animation.ground(), changed);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(changed.topLeft(), inked);
    return changed;
}

} // namespace moqian
