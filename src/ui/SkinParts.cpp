/*
 * Paints the skin's decorative pieces onto a caller's QPainter and picks the fonts its text uses.
 * Each paint function sets the pen, brush or font it needs and leaves them set afterwards; only
 * paintBrush, paintFocusFrame and paintFocusCorners wrap their work in save and restore. Textured
 * pieces draw from a Random built from a caller's seed, so the same seed repeats the same strokes
 * and specks. paintSoftShadow underlies the shadowed pieces, and paintButton and paintSeal draw
 * their lettering through textFont and paintText, or brushFont.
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
#include <tuple>
#include <vector>

namespace moqian::skin {

namespace {

// The family list is a fallback order, tried first to last. The pixel size is rounded to a whole
// pixel, so 13.5 becomes 14. Antialiasing is preferred and hinting turned off, so glyphs keep
// their drawn shapes.
QFont fontFrom(const QStringList& families, qreal pixelSize, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(int(std::lround(pixelSize)));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Large soft blots, as ink soaks unevenly into paper.
void paintSoftShadow(QPainter& painter, const QRectF& rect, qreal radius, qreal spread,
                     qreal strength, QPointF offset) {
    painter.setPen(Qt::NoPen);
    // Layers go from the widest to the narrowest, each at strength/6 alpha, so the darkness builds
    // toward the rect. With spread 9, the outermost layer grows by 9 px and the innermost by 1.5,
    // which still reaches past the rect's edge. A strength of 150 gives each layer alpha 25.
    const int layers = 6;
    for (int i = layers; i >= 1; --i) {
        const qreal grow = spread * i / layers;
        painter.setBrush(QColor(0, 0, 0, int(strength / layers)));
        painter.drawRoundedRect(rect.translated(offset).adjusted(-grow, -grow, grow, grow),
                                radius + grow, radius + grow);
    }
}

// A vertical rod lit from the left: dark edge, bright ridge, darker far edge.
void paintRoundBar(QPainter& painter, qreal halfWidth, qreal top, qreal bottom, qreal radius,
                   const std::array<QColor, 3>& shades) {
    // The gradient spans the rod's width on the local x axis, centred on x = 0, so the caller must
    // first translate to the rod's centre line. The bright stop at 0.45 sets the ridge just left
    // of centre.
    QLinearGradient light(-halfWidth, 0, halfWidth, 0);
    light.setColorAt(0, shades[0]);
    light.setColorAt(0.45, shades[1]);
    light.setColorAt(1, shades[2]);
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    painter.drawRoundedRect(QRectF(-halfWidth, top, 2 * halfWidth, bottom - top), radius, radius);
}

} // namespace

// Never bold; it leads with brush-style families, where textFont leads with a different one and
// plainFont with a plain one.
QFont brushFont(qreal pixelSize) {
    return fontFrom({QStringLiteral("AR PL UKai CN"), QStringLiteral("LXGW WenKai"),
                     QStringLiteral("AR PL KaitiM GB"), QStringLiteral("WenQuanYi Micro Hei")},
                    pixelSize, false);
}

QFont textFont(qreal pixelSize, bool bold) {
    return fontFrom({QStringLiteral("LXGW WenKai"), QStringLiteral("AR PL UKai CN"),
                     QStringLiteral("WenQuanYi Micro Hei")},
                    pixelSize, bold);
}

QFont plainFont(qreal pixelSize, bool bold) {
    return fontFrom({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("LXGW WenKai"),
                     QStringLiteral("AR PL UKai CN")},
                    pixelSize, bold);
}

void paintFrame(QPainter& painter, const QRectF& rect) {
    painter.setBrush(Qt::NoBrush);
    // An outer line and a fainter one 3 px inside it.
    painter.setPen(QPen(withAlpha(kGold, 0.38), 1));
    painter.drawRect(rect);
    painter.setPen(QPen(withAlpha(kGold, 0.18), 1));
    painter.drawRect(rect.adjusted(3, 3, -3, -3));
    // Small square knots at the corners, like the corners of a mounted scroll.
    const QPointF corners[] = {rect.topLeft(), rect.topRight(), rect.bottomLeft(),
                               rect.bottomRight()};
    for (const QPointF& corner : corners) {
        // The 7 px knot is centred on the corner, so half of it sits outside the rect; the 2 px
        // dot marks the exact corner.
        const QRectF knot(corner - QPointF(3.5, 3.5), QSizeF(7, 7));
        painter.fillRect(knot, QColor(30, 25, 22));
        painter.setPen(QPen(withAlpha(kGold, 0.7), 1));
        painter.drawRect(knot);
        painter.fillRect(QRectF(corner - QPointF(1, 1), QSizeF(2, 2)), withAlpha(kGold, 0.8));
    }
}

void paintGoldRule(QPainter& painter, QPointF from, QPointF to, qreal alpha) {
    // The gradient runs along the line itself: clear at both ends and full between 18% and 82% of
    // its length. The peak opacity is 0.6 × alpha, so alpha 1 gives 0.6; withAlpha clamps the
    // result to [0, 1].
    QLinearGradient fade(from, to);
    fade.setColorAt(0, withAlpha(kGold, 0));
    fade.setColorAt(0.18, withAlpha(kGold, 0.6 * alpha));
    fade.setColorAt(0.82, withAlpha(kGold, 0.6 * alpha));
    fade.setColorAt(1, withAlpha(kGold, 0));
    painter.setPen(QPen(QBrush(fade), 1));
    painter.drawLine(from, to);
}

void paintDiamond(QPainter& painter, QPointF centre, qreal radius, const QColor& color) {
    // Top, right, bottom and left points, each `radius` from the centre, so the diamond is 2 ×
    // radius wide and high.
    QPolygonF diamond;
    diamond << centre + QPointF(0, -radius) << centre + QPointF(radius, 0)
            << centre + QPointF(0, radius) << centre + QPointF(-radius, 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(diamond);
}

void paintDryBrushStroke(QPainter& painter, const QRectF& box, const QColor& ink,
                         std::uint32_t seed) {
    // A seed reproduces a stroke only while the draws from Random happen in this same order;
    // adding, removing or reordering a draw changes every later bristle.
    Random random(seed);
    constexpr int kBristles = 46;
    constexpr int kSteps = 40;
    const qreal fullWidth = box.height();
    // The stroke's spine bows below the box's middle: at t = 0 it is 0.31 × 0.12 × height down, it
    // is lowest near t = 0.44, and it ends on the midline at t = 1.
    const auto centreY = [&](qreal t) {
        return box.center().y() + fullWidth * 0.12 * std::sin(std::numbers::pi * (t * 0.9 + 0.1));
    };
    // The band widens from 0.78 × height at t = 0 to the full height near t = 0.31, then narrows;
    // at t = 1 it is 0.78 × 0.45, about 0.35 × height.
    const auto width = [&](qreal t) {
        return fullWidth * (0.78 + 0.22 * std::sin(std::numbers::pi * std::min(1.0, t * 1.6))) *
               (1 - 0.55 * t * t * t);
    };
    painter.setBrush(Qt::NoBrush);
    for (int j = 0; j < kBristles; ++j) {
        // The bristle's place across the band, about −0.5 at the top through +0.5 at the bottom,
        // jittered by up to 0.3 of a bristle's spacing.
        const qreal v = (j + random.range(-0.3, 0.3)) / (kBristles - 1) - 0.5;
        // Outer bristles run dry first, which leaves the streaked "flying white" tail.
        const qreal start = random.range(0, 0.05) + std::abs(v) * 0.08;
        // An edge bristle (|v| = 0.5) ends somewhere between t = 0.5 and t = 0.9, while a centre
        // bristle runs to between 0.8 and 1.
        const qreal end = 1 - random.range(0, 0.2) - std::abs(v) * random.range(0.2, 0.6);
        const QColor tone = withAlpha(ink, ink.alphaF() * random.range(0.45, 1.0));
        // Each pen is 1.2 to 2.2 times height / 46 wide, so neighbouring bristles overlap.
        painter.setPen(QPen(tone, fullWidth / kBristles * random.range(1.2, 2.2), Qt::SolidLine,
                            Qt::RoundCap));
        QPainterPath track;
        bool drawing = false;
        for (int k = 0; k <= kSteps; ++k) {
            const qreal t = start + (end - start) * k / kSteps;
            const QPointF at(box.left() + box.width() * t, centreY(t) + v * width(t));
            // Gaps start only past t = 0.55, at a chance of 12% per point on the centre line and
            // 27% at the edges. The && short-circuits, so random.unit() is drawn only in that
            // stretch.
            const bool gap = t > 0.55 && random.unit() < 0.12 + std::abs(v) * 0.3;
            // A gap point drops both segments that touch it: it is only moved to, and since
            // drawing becomes false the next point is moved to as well.
            if (!drawing || gap) {
                track.moveTo(at);
                drawing = !gap;
            } else {
                track.lineTo(at);
            }
        }
        painter.drawPath(track);
    }
}

void paintSeal(QPainter& painter, const QRectF& rect, const QString& text, std::uint32_t seed) {
    Random random(seed);
    // A slightly uneven outline reads as stone pressed into paper rather than a drawn box.
    QPolygonF outline;
    // The corners go round the rect in order, so side 3 runs from bottomLeft back to topLeft.
    const QPointF corners[] = {rect.topLeft(), rect.topRight(), rect.bottomRight(),
                               rect.bottomLeft()};
    for (int side = 0; side < 4; ++side) {
        const QPointF a = corners[side];
        const QPointF b = corners[(side + 1) % 4];
        // Six points per side, 24 in all, each nudged by up to 0.45 px. k stops at 5, so each
        // corner is placed once, by the side that starts there.
        for (int k = 0; k < 6; ++k)
            outline << a + (b - a) * (k / 6.0) +
                           QPointF(random.range(-0.45, 0.45), random.range(-0.45, 0.45));
    }
    QLinearGradient ink(rect.topLeft(), rect.bottomRight());
    ink.setColorAt(0, QColor(204, 60, 46));
    ink.setColorAt(1, QColor(164, 36, 30));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPolygon(outline);

    const QColor paper(246, 226, 206);
    QFont font = brushFont(rect.height() * 0.78);
    painter.setFont(font);
    painter.setPen(paper);
    // Raising the top by 4% of the height lifts the centred glyph by 2%: 0.8 px on a 40 px seal.
    painter.drawText(rect.adjusted(0, -rect.height() * 0.04, 0, 0), Qt::AlignCenter, text);
    painter.setPen(QPen(withAlpha(paper, 0.85), std::max(0.8, rect.width() * 0.04)));
    painter.setBrush(Qt::NoBrush);
    // The inner border is inset by 10% of the width on all four sides, the top and bottom
    // included.
    const qreal inset = rect.width() * 0.1;
    painter.drawRect(rect.adjusted(inset, inset, -inset, -inset));
    // Worn specks where the paste did not take.
    painter.setPen(Qt::NoPen);
    // Fourteen specks. About 70% are dark nicks pushed within 1.5 px of a randomly chosen side,
    // and the rest are pale flecks anywhere inside.
    for (int i = 0; i < 14; ++i) {
        const bool edge = random.unit() < 0.7;
        // Both coordinates are drawn for every speck, including edge specks that then overwrite
        // one of them, so the number of draws per speck stays the same.
        QPointF at(random.range(rect.left(), rect.right()),
                   random.range(rect.top(), rect.bottom()));
        if (edge) {
            // unit() is below 1, so side is always 0 to 3.
            const int side = int(random.unit() * 4);
            if (side == 0)
                at.setY(rect.top() + random.range(0, 1.5));
            else if (side == 1)
                at.setY(rect.bottom() - random.range(0, 1.5));
            else if (side == 2)
                at.setX(rect.left() + random.range(0, 1.5));
            else
                at.setX(rect.right() - random.range(0, 1.5));
        }
        const qreal r = random.range(0.3, 0.9);
        painter.setBrush(edge ? QColor(36, 30, 26, 200) : withAlpha(paper, 0.55));
        painter.drawEllipse(at, r, r);
    }
}

void paintWhiteField(QPainter& painter, const QRectF& rect) {
    // The shadow goes down first so the white face covers its middle, and it shows only around the
    // rim.
    paintSoftShadow(painter, rect, 3, 4, 90, QPointF(0, 1.5));
    painter.setPen(QPen(withAlpha(kGold, 0.55), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect.adjusted(-1.5, -1.5, 1.5, 1.5), 4, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect, 2.5, 2.5);
}

void paintCanvasMount(QPainter& painter, const QRectF& canvas) {
    // A 7 px silk margin surrounds the canvas.
    const QRectF mount = canvas.adjusted(-7, -7, 7, 7);
    paintSoftShadow(painter, mount, 4, 9, 150, QPointF(0, 3));
    QLinearGradient silk(mount.topLeft(), mount.bottomRight());
    silk.setColorAt(0, QColor(74, 61, 50));
    silk.setColorAt(1, QColor(50, 41, 35));
    painter.setPen(Qt::NoPen);
    painter.setBrush(silk);
    painter.drawRoundedRect(mount, 3, 3);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withAlpha(kGold, 0.55), 1));
    // Inset by half a pixel so the 1 px line falls wholly inside the mount.
    painter.drawRoundedRect(mount.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.setPen(QPen(withAlpha(kGold, 0.75), 1));
    painter.drawRect(canvas.adjusted(-2.5, -2.5, 2.5, 2.5));
    painter.setPen(QPen(QColor(0, 0, 0, 120), 1));
    // This 1 px line covers the band from 1 px outside the canvas up to its edge.
    painter.drawRect(canvas.adjusted(-0.5, -0.5, 0.5, 0.5));
    // Filled last, so the canvas is pure white whatever was drawn beneath it.
    painter.fillRect(canvas, Qt::white);
}

void paintControlSeat(QPainter& painter, const QRectF& control) {
    const QRectF seat = control.adjusted(-2.5, -2.5, 2.5, 2.5);
    painter.setPen(QPen(withAlpha(kGold, 0.4), 1));
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawRoundedRect(seat, 3.5, 3.5);
}

void paintBrush(QPainter& painter, QPointF top, qreal length, qreal tiltDegrees) {
    // Rotation and translation are undone by restore, so the caller's transform is unchanged.
    painter.save();
    painter.translate(top);
    painter.rotate(tiltDegrees);
    const qreal handleTop = 5;
    // Along the rotated y axis from `top`: handle, then ferrule, then tuft ending at y = length.
    // For length 60 the handle runs 5 to 38, the ferrule to 42.2 and the tip to 60.
    const qreal handleEnd = handleTop + length * 0.55;
    const qreal ferruleEnd = handleEnd + length * 0.07;

    painter.setPen(QPen(withAlpha(kGold, 0.8), 0.9));
    painter.setBrush(Qt::NoBrush);
    // The hanging loop above the handle.
    painter.drawEllipse(QPointF(0, 2.6), 2.1, 2.4);

    paintRoundBar(painter, 2.4, handleTop, handleEnd, 1.4,
                  {QColor(112, 82, 48), QColor(204, 168, 106), QColor(98, 70, 40)});
    painter.setPen(QPen(QColor(70, 50, 30, 200), 0.8));
    // Two binding rings, at 30% and 62% of the handle's length.
    for (const qreal at : {0.3, 0.62})
        painter.drawLine(QPointF(-2.3, handleTop + (handleEnd - handleTop) * at),
                         QPointF(2.3, handleTop + (handleEnd - handleTop) * at));

    paintRoundBar(painter, 3.1, handleEnd, ferruleEnd, 0.8,
                  {QColor(120, 86, 40), QColor(226, 190, 120), QColor(110, 78, 36)});

    // White goat hair fading to the ink-soaked point.
    QPainterPath tuft(QPointF(-3, ferruleEnd));
    // Each side bulges out to ±4.6 px just below the ferrule, then curves in to the point at (0,
    // length).
    tuft.cubicTo(-4.6, ferruleEnd + length * 0.12, -2.2, length * 0.9, 0, length);
    tuft.cubicTo(2.2, length * 0.9, 4.6, ferruleEnd + length * 0.12, 3, ferruleEnd);
    tuft.closeSubpath();
    QLinearGradient hair(0, ferruleEnd, 0, length);
    hair.setColorAt(0, QColor(236, 224, 200));
    hair.setColorAt(0.45, QColor(150, 132, 112));
    hair.setColorAt(1, QColor(16, 12, 10));
    painter.setBrush(hair);
    // paintRoundBar left the pen at NoPen, so the tuft is filled without an outline.
    painter.drawPath(tuft);
    painter.setPen(QPen(QColor(255, 250, 240, 110), 0.7, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(-1.6, ferruleEnd + 2), QPointF(-0.9, ferruleEnd + length * 0.16));
    painter.restore();
}

void paintBullet(QPainter& painter, QPointF centre, qreal radius, const QColor& color) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    // The drop shadow sits 1 px lower and 0.8 px larger, so it shows as a dark rim under the ball.
    painter.drawEllipse(centre + QPointF(0, 1), radius + 0.8, radius + 0.8);
    // The gradient centre is moved up and left, so the light falls from that side, to match the
    // highlight ellipse.
    QRadialGradient gloss(centre + QPointF(-radius * 0.35, -radius * 0.4), radius * 1.5);
    gloss.setColorAt(0, color.lighter(165));
    gloss.setColorAt(0.45, color);
    gloss.setColorAt(1, color.darker(150));
    painter.setBrush(gloss);
    painter.setPen(QPen(color.darker(180), 0.8));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.drawEllipse(centre + QPointF(-radius * 0.35, -radius * 0.42), radius * 0.32,
                        radius * 0.22);
}

void paintButton(QPainter& painter, const QRectF& rect, const QColor& base,
                 const QStringList& lines, qreal pixelSize) {
    const qreal radius = 6;
    paintSoftShadow(painter, rect, radius, 4, 150, QPointF(0, 2));
    QLinearGradient body(rect.topLeft(), rect.bottomLeft());
    body.setColorAt(0, base.lighter(128));
    body.setColorAt(0.5, base);
    body.setColorAt(1, base.darker(135));
    painter.setPen(QPen(base.darker(190), 1));
    painter.setBrush(body);
    // Inset by half a pixel so the 1 px outline lands on whole pixels.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    // A gentle sheen on the upper half and a fine inner rim.
    QRectF sheen = rect.adjusted(2, 2, -2, -rect.height() * 0.5);
    QLinearGradient glow(sheen.topLeft(), sheen.bottomLeft());
    glow.setColorAt(0, QColor(255, 255, 255, 70));
    glow.setColorAt(1, QColor(255, 255, 255, 8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawRoundedRect(sheen, radius - 2, radius - 2);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 55), 1));
    painter.drawRoundedRect(rect.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1, radius - 1);

    const QFont font = textFont(pixelSize, true);
    const qreal lineHeight = pixelSize * 1.12;
    // The lines are centred together: two lines at 14 px each take 15.68 px, so the block starts
    // 15.68 px above the centre.
    const qreal top = rect.center().y() - lineHeight * lines.size() / 2;
    for (int i = 0; i < lines.size(); ++i) {
        const QRectF line(rect.left(), top + i * lineHeight, rect.width(), lineHeight);
        // Each line is drawn twice, a dark copy 1 px lower first and the white one over it.
        paintText(painter, line.translated(0, 1), lines[i], font, QColor(0, 0, 0, 110),
                  Qt::AlignCenter, 1);
        paintText(painter, line, lines[i], font, Qt::white, Qt::AlignCenter, 1);
    }
}

void paintText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
               const QColor& color, Qt::Alignment align, qreal letterSpacing) {
    QFont spaced = font;
    if (letterSpacing != 0)
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    painter.setFont(spaced);
    painter.setPen(color);
    QRectF box = rect;
    // Trailing letter spacing would push centred text left; give it back.
    if ((align & Qt::AlignHCenter) && letterSpacing != 0)
        box.translate(letterSpacing / 2, 0);
    else if ((align & Qt::AlignRight) && letterSpacing != 0)
        box.translate(letterSpacing, 0);
    painter.drawText(box, int(align), text);
}

void paintFocusFrame(QPainter& painter, const QRectF& rect, qreal radius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // Gold on a dark seam, so the ring shows on white paper and on the skin's dark ground alike.
    painter.setPen(QPen(QColor(40, 30, 24, 150), 1));
    // The gold ring's 2 px pen covers 0 to 2 px inside rect and the dark seam 2 to 3 px, so both
    // stay within rect.
    painter.drawRoundedRect(rect.adjusted(2.5, 2.5, -2.5, -2.5), radius, radius);
    painter.setPen(QPen(kGold, 2));
    painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), radius, radius);
    painter.restore();
}

void paintFocusCorners(QPainter& painter, const QRectF& rect, qreal length) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kCinnabar, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const QRectF r = rect.adjusted(4.5, 4.5, -4.5, -4.5);
    // dx and dy point each arm inward from its corner, so the top-right mark runs down and left.
    for (const auto& [corner, dx, dy] :
         {std::tuple{r.topLeft(), 1, 1}, std::tuple{r.topRight(), -1, 1},
          std::tuple{r.bottomLeft(), 1, -1}, std::tuple{r.bottomRight(), -1, -1}})
        painter.drawPolyline(
            QPolygonF{corner + QPointF(0, dy * length), corner, corner + QPointF(dx * length, 0)});
    painter.restore();
}

} // namespace moqian::skin
