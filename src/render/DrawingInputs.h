#pragma once

#include "catalog/Style.h"

#include <QColor>
#include <QString>
#include <optional>

namespace moqian {

// Where a drawing puts the text, in twips: each coordinate is the layout's default place or a given
// value. A dragged position is always given, whatever its value (−1 and below included).
struct TextPlacement {
    std::optional<qint32> x;
    std::optional<qint32> y;

    static TextPlacement atDefault() { return {}; }
    static TextPlacement at(qint32 left, qint32 top) { return {left, top}; }
    bool operator==(const TextPlacement&) const = default;
};

// Everything one drawing reads.
struct DrawingInputs {
    std::optional<Style> style; // none when no style is offered: the background alone is shown
    QString backgroundPath;     // empty when none
    double pointSize = 72;
    QColor ink = Qt::black;
    QString chineseName;
    QString latinName;
    QString compoundSurnames;
    TextPlacement at;
    qint32 defaultOffsetX = 250;
    qint32 defaultOffsetY = 500;
    int variant = 0;                    // another way of writing the same name, by number
    TailChoice tail = TailChoice::Auto; // the tail after the last character
};

} // namespace moqian
