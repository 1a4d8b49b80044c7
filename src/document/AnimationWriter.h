#pragma once

#include "document/GifWriter.h"
#include "document/PictureWriter.h"
#include "render/DrawingInputs.h"
#include "render/Picture.h"

#include <QString>
#include <memory>

namespace moqian {

class FontRegistry;

// The two kinds of animation a signature is written as.
enum class AnimationType { Gif, Svg };

// How writing an animation went; each caller tells it in its own words.
struct AnimationOutcome {
    enum class Kind { Written, NotWrittenByPen, WriteFailed } kind = Kind::Written;
    WriteResult written; // why, when the write failed
    double seconds = 0;  // from the first frame to the finished signature
    int frames = 0;      // of a GIF
};

// A GIF's band holds about this many pixels: at the largest scale the frames are drawn a few
// hundred rows at a time, so that a GIF takes about what a still picture takes in memory.
inline constexpr qint64 kGifBandPixels = qint64(1) << 21;

// The drawing's animation as a GIF is made of it, a band of about `bandPixels` at a time.
std::unique_ptr<GifSource> drawnAnimation(const DrawingInputs& inputs, FontRegistry& fonts,
                                          const PictureOptions& options,
                                          qint64 bandPixels = kGifBandPixels);

// About the most memory writing one GIF at the options takes: a batch writes only as many side
// by side as fit in its budget.
qint64 gifMemory(const PictureOptions& options);

// Writes the drawing's signature being written: a GIF at the options' scale and ground, or an
// SVG (vector, so only its ground counts).
AnimationOutcome writeAnimation(const DrawingInputs& inputs, const QString& path,
                                AnimationType type, const PictureOptions& options,
                                FontRegistry& fonts);

} // namespace moqian
