#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>
#include <variant>

namespace moqian {

// A text drawn with the top-left of its cell at `at`, in the style's font number `font`.
struct TextDraw {
    QPointF at;
    QString text;
    int font = 0;
    bool operator==(const TextDraw&) const = default;
};

// A rectangle from one corner to the opposite one.
struct BoxDraw {
    QPointF from;
    QPointF to;
    QColor color;
    bool filled = false;
    bool operator==(const BoxDraw&) const = default;
};

using DrawOperation = std::variant<TextDraw, BoxDraw>;

// What a layout decides: the operations in drawing order and where the drag handle goes (nothing
// when the layout draws nothing, so the handle stays where it was).
struct Composition {
    QList<DrawOperation> operations;
    std::optional<QRectF> handle;
};

} // namespace moqian
