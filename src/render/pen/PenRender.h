#pragma once

#include "render/Canvas.h"
#include "render/DrawingInputs.h"
#include "render/Layouts.h"
#include "render/pen/PenGeometry.h"

#include <QRectF>
#include <memory>
#include <optional>

namespace moqian {

class FontRegistry;

// The written name of a pen style, from the cache when the same name, style, variant and tail
// were written before. When the style's stroke data cannot be read every character is a
// substitute, written in the style's own face (strokeDataProblem says why). It is the same
// whatever canvas draws it.
std::shared_ptr<const PenGeometry> penGeometryFor(const DrawingInputs& inputs, FontRegistry& fonts);

// Draws a pen style's signature; gives the drag handle over the whole of it, tail included.
std::optional<QRectF> renderPen(const DrawingInputs& inputs, const LayoutFrame& frame,
                                Canvas& canvas, FontRegistry& fonts);

// Where a pen signature's geometry lands on the canvas: character sizes to twips.
QTransform penPlacement(const PenGeometry& geometry, const DrawingInputs& inputs,
                        const LayoutFrame& frame);

} // namespace moqian
