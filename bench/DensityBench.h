#pragma once

#include <QByteArray>
#include <QString>

namespace moqian::bench {

// The offscreen platform with screens of 1, 1.5 and 2 device pixels per logical pixel, described
// in a file written into `folder`.
QByteArray offscreenPlatformWithDensities(const QString& folder);

// The three-font redraw and one pointer move of a drag on screens of each density.
void registerDensity();

} // namespace moqian::bench
