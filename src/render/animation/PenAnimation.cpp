/*
 * Renders three pictures once: the ground with the style removed, the ink alone on transparency,
 * and the still picture. Each frame is then composed from them by painting the reveal steps timed
 * up to that moment into fresh masks.
 */
#include "render/animation/PenAnimation.h"

#include "render/ImageCanvas.h"
#include "render/animation/PenMotion.h"

#include <QPainter>

namespace moqian {

std::optional<PenAnimation> PenAnimation::make(const DrawingInputs& in, FontRegistry& fonts,
                                               const PictureOptions& options, const QImage& drawn) {
    ImageCanvas measure(pictureSize(options), 96.0 * options.scale,
                        ImageCanvas::Ground::Transparent, options.area);
    std::optional<PenMotion> motion = penMotionFor(in, measure, fonts);
    if (!motion)
        return std::nullopt;
    DrawingInputs groundOnly = in;
    groundOnly.style.reset();
    QImage ground = renderPicture(groundOnly, fonts, options);
    QImage ink = renderPicture(in, fonts, {options.scale, true, options.area});
    // On a transparent ground the still picture is the ink itself; otherwise a given drawn picture
    // is reused, and only a null one costs a third render.
    QImage still = options.transparent ? ink
                   : drawn.isNull()    ? renderPicture(in, fonts, options)
                                       : drawn;
    const double pixelsPerTwip = 1 / measure.twipsPerPixel();
    // Qt applies these left to right: placement takes character sizes to twips, the scale takes
    // twips to pixels, and the shift puts the area's top-left at pixel 0,0; at 15 twips per pixel
    // a point at 300 twips lands on pixel 20.
    const QTransform toPixels = motion->placement *
                                QTransform::fromScale(pixelsPerTwip, pixelsPerTwip) *
                                QTransform::fromTranslate(-options.area.x(), -options.area.y());
    return PenAnimation(planReveal(*motion), std::move(ground), std::move(ink), std::move(still),
                        toPixels);
}

// m_steps and m_tailRegion are built from members declared before them, so the declaration order
// must stay.
PenAnimation::PenAnimation(RevealPlan plan, QImage ground, QImage ink, QImage still,
                           QTransform toPixels)
    : m_plan(std::move(plan)), m_steps(revealSteps(m_plan)), m_ground(std::move(ground)),
      m_ink(std::move(ink)), m_still(std::move(still)), m_toPixels(toPixels),
      m_tailRegion(paintTailRegion(m_plan, m_ink.size(), m_toPixels)) {}

QImage PenAnimation::frame(double t) const {
    // The finished picture needs no mask: it is the still one, pixel for pixel.
    if (t >= duration())
        return m_still;
    // Each call starts from empty masks and repaints every step up to t, so frames may be asked in
    // any order, at a cost that grows with t.
    RevealMasks uncovering = masks();
    // Always the same pieces in the same order: a later frame paints over an earlier one's
    // masks, so no pixel of them loses coverage.
    for (const RevealStep& step : m_steps) {
        if (step.time > t)
            break;
        uncovering.paint(step);
    }
    // Ink outside the covered masks comes out transparent, so drawing it over the ground's copy
    // leaves the ground showing there.
    const QImage inked = uncovering.uncovered(m_ink, m_ink.rect());
    QImage frame = m_ground.copy();
    QPainter painter(&frame);
    painter.drawImage(0, 0, inked);
    return frame;
}

} // namespace moqian
