#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace moqian {

// The ink colour a typed `#RRGGBB` stands for (either case, nothing around it), or nothing when
// the text is not one: the one reading of --color and of a batch line's colour.
std::optional<QColor> parseInkColor(const QString& text);

} // namespace moqian
