#pragma once

namespace moqian::bench {

// The three-font redraw and one pointer move of a drag on screens of each density.
void registerDensity();

} // namespace moqian::bench
