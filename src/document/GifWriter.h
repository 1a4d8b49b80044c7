#pragma once

#include "document/PictureWriter.h"

#include <QList>
#include <QString>

class QIODevice;

namespace moqian {

class PenAnimation;

// A frame every 4 hundredths of a second (25 a second), the finished signature held for two
// seconds, then the whole plays again.
inline constexpr int kGifFrameDelay = 4;
inline constexpr int kGifHoldDelay = 200;

// What an animated GIF holds as written: each frame's delay in hundredths of a second.
struct GifSummary {
    QList<int> delays;
};

// The animation as a looping GIF: one palette taken from the finished picture, each frame only
// the rectangle that changed, frames that change nothing folded into the one before. A
// transparent animation keeps its transparency (each pixel fully one or the other).
bool encodeAnimatedGif(const PenAnimation& animation, QIODevice& device,
                       GifSummary* summary = nullptr, QString* why = nullptr);

// Writes it as writePicture writes a picture: a failed write leaves the file as it was.
WriteResult writeAnimatedGif(const PenAnimation& animation, const QString& path,
                             GifSummary* summary = nullptr);

} // namespace moqian
