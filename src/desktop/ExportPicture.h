#pragma once

#include "desktop/ExportChoice.h"
#include "desktop/SavePicture.h"
#include "render/DrawingInputs.h"

#include <functional>

namespace moqian {

class FontRegistry;

// Writes the drawing to the path as the choice says; tests put their own in its place.
using Exporter = std::function<SaveOutcome(const DrawingInputs& inputs, FontRegistry& fonts,
                                           const ExportChoice& choice, const QString& path)>;

// Draws the picture anew at the chosen resolution and writes it as PNG, hands SVG on to
// exportSvg and an animation to exportAnimation; a choice that cannot be exported writes nothing
// and says why.
SaveOutcome exportPicture(const DrawingInputs& inputs, FontRegistry& fonts,
                          const ExportChoice& choice, const QString& path);

// The one place where an SVG file is made.
SaveOutcome exportSvg(const DrawingInputs& inputs, FontRegistry& fonts, bool withBackground,
                      const QString& path);

// The signature being written, as a GIF or an SVG; a drawing not written by a pen writes nothing
// and says so.
SaveOutcome exportAnimation(const DrawingInputs& inputs, FontRegistry& fonts,
                            const ExportChoice& choice, const QString& path);

// The typed path with the chosen file type's extension, added when it has another one or none.
QString withExportExtension(const QString& path, ExportChoice::Format format);

} // namespace moqian
