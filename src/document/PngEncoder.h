#pragma once

#include <QByteArray>
#include <QImage>

class QIODevice;

namespace moqian {

// The picture as a PNG file, written for speed: rows unfiltered and zlib's fastest level, about
// 40 % quicker than Qt's writer at its fastest and about as small for a signature. Opaque pictures
// are stored as RGB, others as RGBA; the resolution goes into the file. Rows go through zlib
// straight to the device a few at a time, so a picture needs little memory beyond itself. False
// when the picture is empty or the device took less than everything.
bool writePng(const QImage& image, QIODevice& device);

// The same file's bytes; empty for an empty picture.
QByteArray encodePng(const QImage& image);

} // namespace moqian
