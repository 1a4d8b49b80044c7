#pragma once

#include <QIcon>
#include <QPixmap>

namespace moqian {

// The window's skin, 720 × 460 logical pixels, painted at the given device pixel ratio so it
// stays crisp on high-density screens.
QPixmap paintSkin(qreal devicePixelRatio);

// The program's icon: a red quill on teal, at 16 to 256 pixels.
QIcon appIcon();

} // namespace moqian
