#pragma once

#include "catalog/PenDescription.h"
#include "render/pen/PenGeometry.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <functional>

namespace moqian {

class PenRandom;
class StrokeData;

// The most characters the pen writes of one name.
inline constexpr int kMostCharacters = 24;

// How a stroke leaves the paper, read from the end of its centre line.
enum class StrokeEnd { Blunt, Dot, Hook, LeftFalling, RightFalling, Rising };

// One stroke placed in the name, in character sizes, y down.
struct PlacedStroke {
    QList<QPointF> median;
    QPainterPath outline; // the data's outline under the same placement
    StrokeEnd end = StrokeEnd::Blunt;
    int character = 0; // the character's place in the name
    double size = 1;   // the character's size
    double weight = 1; // this stroke's pressure, varying from stroke to stroke
};

// The name laid out: every stroke in writing order, and the characters drawn in a font instead.
struct PlacedName {
    QList<PlacedStroke> strokes;
    QList<SubstituteGlyph> substitutes;
    int characters = 0;
};

// Places each character: sizes (the surname larger), slight turns and rises, strokes varied as a
// hand varies them, characters interlocking by their ink, then the slant of the whole.
PlacedName placeName(const QString& name, int surnameLength, const PenDescription& pen,
                     const StrokeData& strokes,
                     const std::function<double(const QString&)>& advance, PenRandom& random);

} // namespace moqian
