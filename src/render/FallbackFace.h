#pragma once

#include <QString>

namespace moqian {

class FontRegistry;
struct Style;

// The family of the style's fallback face, kept usable for the rest of the process; empty when the
// style has none or its file cannot be read. Asked before a drawing takes its first lease.
QString fallbackFamily(FontRegistry& fonts, const Style& style);

} // namespace moqian
