#pragma once

#include <QByteArray>
#include <QImage>

namespace moqian {

// The picture as a PNG file's bytes, written for speed: rows unfiltered and zlib's fastest
// level, about 40 % quicker than Qt's writer at its fastest and about as small for a signature.
// Opaque pictures are stored as RGB, others as RGBA; the resolution goes into the file.
QByteArray encodePng(const QImage& image);

} // namespace moqian
