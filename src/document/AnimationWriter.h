#pragma once

#include "document/PictureWriter.h"
#include "render/DrawingInputs.h"
#include "render/Picture.h"

#include <QString>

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

// Writes the drawing's signature being written: a GIF at the options' scale and ground, or an
// SVG (vector, so only its ground counts).
AnimationOutcome writeAnimation(const DrawingInputs& inputs, const QString& path,
                                AnimationType type, const PictureOptions& options,
                                FontRegistry& fonts);

} // namespace moqian
