#pragma once

namespace moqian::bench {

// The pen styles: writing a new name, the sharp picture and the SVG, loading the stroke data.
void registerPen();

} // namespace moqian::bench
