#pragma once

namespace moqian::bench {

// The gallery: how soon its first screen is filled, and how long the window's thread is ever
// busy at a stretch while a name is typed with a thousand styles drawing behind it.
void registerGallery();

} // namespace moqian::bench
