#pragma once

#include <QPixmap>

namespace moqian {

struct PictureKey;

// The window's skin, 720 × 460 logical pixels, painted at the given device pixel ratio so it
// stays crisp on high-density screens.
QPixmap paintSkin(qreal devicePixelRatio);

// The same skin, read from the picture cache when an identical one was painted before.
QPixmap skinPicture(qreal devicePixelRatio);
// What the cached skin depends on.
PictureKey skinKey(qreal devicePixelRatio);

} // namespace moqian
