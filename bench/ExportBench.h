#pragma once

namespace moqian::bench {

// Pictures beside the canvas: a 600-dpi transparent PNG and its encoder's share, the cost at each
// scale against its pixel count, the vector drawing, and a batch's throughput.
void registerExport();

} // namespace moqian::bench
