#pragma once

#include "catalog/PenDescription.h"
#include "render/pen/PenGeometry.h"

#include <QString>
#include <functional>

namespace moqian {

class StrokeData;

// What the pen is asked to write.
struct PenRequest {
    QString name;          // the Chinese box's text: hanzi, and anything else in substitute
    int surnameLength = 1; // the name's first characters that are the surname (2 for 欧阳)
    QString styleName;     // part of the seed: two styles write one name differently
    int variant = 0;
    TailChoice tail = TailChoice::Auto;
    bool operator==(const PenRequest&) const = default;
};

// A substitute character's advance, in character sizes.
using SubstituteAdvance = std::function<double(const QString& character)>;

// Writes the name: layout, pen-down runs, joins and tail, all from a seed of the name, the style
// and the variant. The same request gives the same geometry on every run and platform.
PenGeometry writeName(const PenRequest& request, const PenDescription& pen,
                      const StrokeData& strokes, const SubstituteAdvance& advance);

} // namespace moqian
