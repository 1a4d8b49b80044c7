#pragma once

namespace moqian::bench {

// 演示写法 in the window: how long the window's thread is busy with each frame of the signature
// being written, at 1x and 2x.
void registerPlayback();

} // namespace moqian::bench
