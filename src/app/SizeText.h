#pragma once

#include <QString>
#include <optional>

namespace moqian {

// Largest size the canvas accepts: far beyond the list's 190 yet small enough that one glyph
// can never exhaust memory.
inline constexpr double kMaxFontSize = 1000.0;

// The point size a typed size text stands for ("72", " 72 ", "48.5", full-width "７２"), or
// nothing when the text is not a usable size.
std::optional<double> parseFontSize(const QString& sizeText);

// The number at the start of the text, blanks ignored; 0 when it does not begin with one.
double leadingNumber(const QString& text);

} // namespace moqian
