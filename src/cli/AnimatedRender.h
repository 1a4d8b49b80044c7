#pragma once

#include "render/DrawingInputs.h"
#include "render/Picture.h"

#include <QString>
#include <optional>

namespace moqian {

class FontLibrary;
class FontRegistry;
struct ProcessValues;
struct RenderRequest;

// The two kinds of animation the renderer writes.
enum class AnimationType { Gif, Svg };

// The type a file name asks for (.gif, .svg); nothing for others.
std::optional<AnimationType> animationTypeFor(const QString& path);

// Why --animate cannot write a file of this name; nothing when it can.
std::optional<QString> animationOutputProblem(const QString& path);

// How writing an animation went.
struct AnimationOutcome {
    enum class Kind { Written, NotWrittenByPen, WriteFailed } kind = Kind::Written;
    QString error;      // why, when it was not written
    double seconds = 0; // from the first frame to the finished signature
    int frames = 0;     // of a GIF
};

// Writes the drawing's signature being written.
AnimationOutcome writeAnimation(const DrawingInputs& inputs, const QString& path,
                                AnimationType type, const PictureOptions& options,
                                FontRegistry& fonts);

// --animate FILE: one signature being written; prints its length in seconds as a JSON line.
int renderAnimated(const RenderRequest& request, const ProcessValues& values, FontLibrary& fonts,
                   QString& stdoutText, QString& stderrText);

} // namespace moqian
