#include "render/pen/Tail.h"

#include "render/pen/PenRandom.h"

namespace moqian {

std::optional<TailStart> fontTailStart(const QPainterPath& lastGlyph) {
    if (lastGlyph.isEmpty())
        return std::nullopt;
    const QRectF box = lastGlyph.boundingRect();
    return TailStart{box.bottomRight(), QPointF(1, 0), box.height() * 0.05};
}

std::optional<TailShape> tailShapeFor(TailChoice user, TailChoice style, QPointF exitDirection,
                                      PenRandom& random) {
    (void)exitDirection;
    const TailChoice choice = user == TailChoice::Auto ? style : user;
    switch (choice) {
    case TailChoice::None:
        return std::nullopt;
    case TailChoice::Sweep:
        return TailShape::Sweep;
    case TailChoice::Flick:
        return TailShape::Flick;
    case TailChoice::Loop:
        return TailShape::Loop;
    case TailChoice::Auto:
        break;
    }
    return TailShape(random.below(4));
}

PenRun writeTail(const TailStart& start, const QRectF& name, TailShape shape, double reach,
                 PenRandom& random) {
    (void)name;
    (void)shape;
    (void)random;
    PenRun run;
    for (int i = 0; i <= 20; ++i)
        run.append(
            {start.end + start.direction * reach * i / 20.0, start.width, PenPart::Tail, -1});
    return run;
}

} // namespace moqian
