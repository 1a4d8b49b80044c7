#pragma once

#include "document/PictureWriter.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <optional>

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

// Where a GIF's pictures come from, a band of rows at a time, so that a large picture never lies
// in memory whole: each band's animation is drawn as the whole picture's animation draws it there.
class GifSource {
  public:
    virtual ~GifSource() = default;
    virtual QSize size() const = 0;
    virtual QList<QRect> bands() const = 0; // rows from the top, together the whole picture
    virtual bool transparent() const = 0;
    virtual QRgb ink() const = 0; // kept exactly in the palette
    virtual QImage still(const QRect& band) = 0;
    // Nothing when the drawing is not a name written by a pen.
    virtual std::optional<PenAnimation> animation(const QRect& band) = 0;
};

// The animation as a looping GIF: one palette taken from the finished picture (the ground's and
// the ink's colours exact), each frame only the rectangle that changed, frames that change
// nothing folded into the one before. A transparent animation keeps its transparency (each pixel
// fully one or the other).
bool encodeAnimatedGif(GifSource& source, QIODevice& device, GifSummary* summary = nullptr,
                       QString* why = nullptr);
// The same for an animation already made, in one band.
bool encodeAnimatedGif(const PenAnimation& animation, QIODevice& device,
                       GifSummary* summary = nullptr, QString* why = nullptr);

// Writes it as writePicture writes a picture: a failed write leaves the file as it was.
WriteResult writeAnimatedGif(GifSource& source, const QString& path, GifSummary* summary = nullptr);
WriteResult writeAnimatedGif(const PenAnimation& animation, const QString& path,
                             GifSummary* summary = nullptr);

} // namespace moqian
