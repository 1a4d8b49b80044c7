#pragma once

#include <QPixmap>

namespace moqian {

// The window's skin, 720 × 460 logical pixels, painted at the given device pixel ratio so it
// stays crisp on high-density screens.
QPixmap paintSkin(qreal devicePixelRatio);

} // namespace moqian
