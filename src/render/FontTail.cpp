/*
 * Draws the tail after a name's last glyph only when a tail is explicitly chosen: it finds where
 * the tail starts on the glyph, picks a shape with a random source seeded from the names, style
 * and variant, writes it in name-height units, then fills it in twips on the canvas and gives its
 * bounds.
 */
#include "render/FontTail.h"

#include "render/pen/PenInk.h"
#include "render/pen/PenRandom.h"
#include "render/pen/Tail.h"

#include <QTransform>
#include <algorithm>

namespace moqian {

std::optional<QRectF> renderFontTail(const DrawingInputs& in, Canvas& canvas,
                                     const QPainterPath& lastGlyph, const QRectF& nameInk) {
    if (in.tail == TailChoice::Auto || in.tail == TailChoice::None || lastGlyph.isEmpty())
        return std::nullopt;
    const std::optional<TailStart> start = fontTailStart(lastGlyph);
    if (!start)
        return std::nullopt;
    // Dereferences in.style, so a style must be present whenever a tail is drawn.
    PenRandom random(PenRandom::seedOf(
        {in.chineseName, in.latinName, in.style->name, QString::number(in.variant)}));
    const std::optional<TailShape> shape =
        tailShapeFor(in.tail, TailChoice::None, start->direction, random);
    if (!shape)
        return std::nullopt;
    // The tail is written in units of the name's height, then put back into twips.
    const double unit = std::max(1.0, nameInk.height());
    const QTransform toUnits = QTransform::fromScale(1 / unit, 1 / unit);
    const TailStart inUnits{toUnits.map(start->end), start->direction, start->width / unit};
    const PenRun tail = writeTail(inUnits, toUnits.mapRect(nameInk), *shape, 1.0, random);
    QPainterPath ink;
    addRunInk(ink, tail, Nib{});
    const QPainterPath inTwips = toUnits.inverted().map(ink);
    canvas.fillPath(inTwips, in.ink);
    return inTwips.boundingRect();
}

} // namespace moqian
