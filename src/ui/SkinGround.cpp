/*
 * Paints the skin's dark paper backdrop as a stack of layers: a diagonal base gradient, then soft
 * mottling, ink-wash hills, curved fibres, per-pixel grain, gold flecks and finally a vignette,
 * each drawn over the previous ones. Each layer makes its own Random from its own constant, so the
 * number of draws one layer takes never shifts the pattern of another. All layers work in logical
 * coordinates except the grain, which is built at device resolution.
 */
#include "ui/SkinParts.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace moqian::skin {

namespace {

void paintMottle(QPainter& painter, const QSizeF& size) {
    // Blot centres can fall up to 40 units outside each edge, so some blots spill in from beyond
    // the window. Light blots get a random alpha between 0.02 and 0.045, dark ones a fixed 0.12,
    // and each fades to nothing at its radius.
    Random random(0x5eed01);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 46; ++i) {
        const QPointF centre(random.range(-40, size.width() + 40),
                             random.range(-40, size.height() + 40));
        const qreal radius = random.range(50, 170);
        const bool light = random.unit() < 0.55;
        const QColor tone = light ? QColor(255, 232, 200) : QColor(0, 0, 0);
        QRadialGradient blot(centre, radius);
        blot.setColorAt(0, withAlpha(tone, light ? random.range(0.02, 0.045) : 0.12));
        blot.setColorAt(1, withAlpha(tone, 0));
        painter.setBrush(blot);
        painter.drawEllipse(centre, radius, radius);
    }
}

// Returns a closed shape whose top edge is a ragged ridge from left to right and whose bottom is
// flat at bottom. It is filled below the ridge.
QPainterPath ridge(Random& random, qreal left, qreal right, qreal baseY, qreal peakY,
                   qreal roughness, qreal bottom) {
    constexpr int kSteps = 64;
    std::vector<qreal> heights(kSteps + 1, 0.0);
    heights[0] = random.range(0.1, 0.5);
    heights[kSteps] = random.range(0.1, 0.5);
    // Midpoint displacement gives the ragged, self-similar outline of distant hills.
    for (int step = kSteps / 2, scale = 1; step >= 1; step /= 2, ++scale) {
        for (int i = step; i < kSteps; i += step * 2) {
            const qreal mid = (heights[i - step] + heights[i + step]) / 2;
            heights[i] = mid + random.range(-1, 1) * roughness / scale;
        }
    }
    QPainterPath path(QPointF(left, bottom));
    for (int i = 0; i <= kSteps; ++i) {
        const qreal x = left + (right - left) * i / kSteps;
        // The sine envelope is 0 at both ends, so every ridge starts and ends at baseY. A height
        // of 1 reaches peakY, and the clamp lets heights up to 1.2 rise past it.
        const qreal envelope = std::sin(std::numbers::pi * i / kSteps);
        const qreal y = baseY - (baseY - peakY) * std::clamp(heights[i], 0.0, 1.2) * envelope;
        path.lineTo(x, y);
    }
    path.lineTo(right, bottom);
    path.closeSubpath();
    return path;
}

// Ink-wash hills along the foot of the window, fading into mist at their base.
const QColor kMist(255, 238, 214);
void paintHills(QPainter& painter, const QSizeF& size) {
    Random random(0x5eed02);
    struct Layer {
        qreal left, right, baseY, peakY, roughness, alpha;
    };
    // Painted in this order, so later layers overlap earlier ones. The layers share one Random, so
    // each outline also depends on the draws taken for the layers before it.
    const Layer layers[] = {
        {-60, 520, 470, 340, 0.55, 0.3},
        {300, 780, 470, 270, 0.6, 0.36},
        {430, 760, 475, 350, 0.5, 0.5},
        {-40, 330, 480, 400, 0.5, 0.45},
    };
    painter.setPen(Qt::NoPen);
    for (const Layer& layer : layers) {
        const QPainterPath hill = ridge(random, layer.left, layer.right, layer.baseY, layer.peakY,
                                        layer.roughness, size.height());
        // The gradient runs from peak to base: full alpha × 0.18 at the peak, 45% of that at 0.55,
        // and transparent at the base, so each hill thins out downwards.
        QLinearGradient shade(0, layer.peakY, 0, layer.baseY);
        shade.setColorAt(0, withAlpha(kMist, layer.alpha * 0.18));
        shade.setColorAt(0.55, withAlpha(kMist, layer.alpha * 0.18 * 0.45));
        shade.setColorAt(1, withAlpha(kMist, 0));
        painter.setBrush(shade);
        painter.drawPath(hill);
    }
}

void paintFibres(QPainter& painter, const QSizeF& size) {
    Random random(0x5eed03);
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 900; ++i) {
        const QPointF start(random.range(0, size.width()), random.range(0, size.height()));
        const qreal angle = random.range(0, 2 * std::numbers::pi);
        const qreal length = random.range(3, 16);
        // Each fibre is a 3 to 16 unit stroke in a random direction. Its control point is jittered
        // by up to 2 units from the midpoint, which gives the slight bend.
        const QPointF end = start + QPointF(std::cos(angle), std::sin(angle)) * length;
        const QPointF bend = (start + end) / 2 + QPointF(random.range(-2, 2), random.range(-2, 2));
        const bool light = random.unit() < 0.6;
        const QColor tone = light ? QColor(255, 236, 205) : QColor(0, 0, 0);
        painter.setPen(QPen(withAlpha(tone, light ? random.range(0.025, 0.06) : 0.12),
                            random.range(0.4, 0.9), Qt::SolidLine, Qt::RoundCap));
        QPainterPath fibre(start);
        fibre.quadTo(bend, end);
        painter.drawPath(fibre);
    }
}

// Per-pixel grain at the device resolution, so it stays fine on dense screens.
void paintGrain(QPainter& painter, const QSizeF& size, qreal devicePixelRatio) {
    // Rounded up so the image covers every device pixel. At a ratio of 1.1, for example, 720 × 460
    // becomes 792 × 506.
    const QSize pixels(int(std::ceil(size.width() * devicePixelRatio)),
                       int(std::ceil(size.height() * devicePixelRatio)));
    QImage grain(pixels, QImage::Format_ARGB32_Premultiplied);
    Random random(0x5eed04);
    for (int y = 0; y < pixels.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grain.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const double r = random.unit();
            // The lower half of the draws gives black with alpha up to 22, and the upper half
            // gives a warm light with alpha up to 9. For example, r = 0.25 gives black at alpha
            // 11. The values are premultiplied to match the image's format.
            line[x] = r < 0.5 ? qPremultiply(qRgba(0, 0, 0, int((0.5 - r) * 2 * 22)))
                              : qPremultiply(qRgba(255, 240, 220, int((r - 0.5) * 2 * 9)));
        }
    }
    // With the ratio set, drawing at (0, 0) maps each grain pixel to one device pixel instead of
    // stretching the image by the ratio.
    grain.setDevicePixelRatio(devicePixelRatio);
    painter.drawImage(QPointF(0, 0), grain);
}

// Scattered gold leaf, sparse and faint.
void paintGoldFlecks(QPainter& painter, const QSizeF& size) {
    Random random(0x5eed05);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 150; ++i) {
        QPointF centre(random.range(0, size.width()), random.range(0, size.height()));
        // About one draw in eight takes the larger radius range, which gives a few bigger flakes
        // among many small ones.
        const qreal radius = random.unit() < 0.12 ? random.range(1.4, 2.6) : random.range(0.4, 1.2);
        QPolygonF flake;
        const int corners = 4 + int(random.unit() * 3);
        const qreal turn = random.range(0, 2 * std::numbers::pi);
        for (int k = 0; k < corners; ++k) {
            // The corners are evenly spaced from a random starting turn, then jittered by ±0.3
            // radians and given radii between 0.5 and 1.2 times the flake's radius, which makes
            // each flake an irregular polygon.
            const qreal a = turn + 2 * std::numbers::pi * k / corners + random.range(-0.3, 0.3);
            const qreal r = radius * random.range(0.5, 1.2);
            flake << centre + QPointF(std::cos(a) * r, std::sin(a) * r);
        }
        painter.setBrush(withAlpha(kGold, random.range(0.18, 0.5)));
        painter.drawPolygon(flake);
    }
}

void paintVignette(QPainter& painter, const QSizeF& size) {
    const QPointF centre(size.width() * 0.45, size.height() * 0.42);
    QRadialGradient shade(centre, size.width() * 0.62);
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(0.6, QColor(0, 0, 0, 10));
    shade.setColorAt(1, QColor(0, 0, 0, 150));
    painter.save();
    painter.translate(centre);
    // The vertical scale about the centre turns the circular gradient into an ellipse. At 720 ×
    // 460 the factor is about 0.86, so the 446-unit radius shrinks to about 385 vertically. save
    // and restore keep this transform from leaking to later drawing.
    painter.scale(1.0, size.height() / size.width() * 1.35);
    painter.translate(-centre);
    // The rectangle extends 200 and 400 units past the window, so that after the vertical squeeze
    // it still covers every edge with the dark rim.
    painter.fillRect(QRectF(-200, -400, size.width() + 400, size.height() + 800), shade);
    painter.restore();
}

} // namespace

// The shifts of 13, 17 and 5 update the state in place, and the new state is the value returned.
// The sequence therefore depends only on the starting state.
std::uint32_t Random::next() {
    // xorshift32: tiny, fast and identical everywhere.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

void paintGround(QPainter& painter, const QSizeF& size, qreal devicePixelRatio) {
    // The base runs from the top-left corner to (0.35 × width, height), so it darkens from the
    // upper left towards the bottom.
    QLinearGradient base(0, 0, size.width() * 0.35, size.height());
    base.setColorAt(0, QColor(46, 38, 33));
    base.setColorAt(1, QColor(28, 23, 20));
    painter.fillRect(QRectF(QPointF(0, 0), size), base);
    paintMottle(painter, size);
    paintHills(painter, size);
    paintFibres(painter, size);
    paintGrain(painter, size, devicePixelRatio);
    paintGoldFlecks(painter, size);
    paintVignette(painter, size);
}

} // namespace moqian::skin
