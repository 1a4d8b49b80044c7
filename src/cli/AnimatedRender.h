#pragma once

#include "document/AnimationWriter.h"

#include <QString>
#include <optional>

namespace moqian {

class FontLibrary;
struct ProcessValues;
struct RenderRequest;

// The type a file name asks for (.gif, .svg); nothing for others.
std::optional<AnimationType> animationTypeFor(const QString& path);

// Why --animate cannot write a file of this name; nothing when it can.
std::optional<QString> animationOutputProblem(const QString& path);

// Why an animation was not written, in the renderer's words; nothing when it was.
std::optional<QString> animationFailureText(const AnimationOutcome& outcome,
                                            const DrawingInputs& inputs, const QString& path);

// --animate FILE: one signature being written; prints its length in seconds as a JSON line.
int renderAnimated(const RenderRequest& request, const ProcessValues& values, FontLibrary& fonts,
                   QString& stdoutText, QString& stderrText);

} // namespace moqian
