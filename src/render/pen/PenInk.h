#pragma once

#include "render/pen/PenGeometry.h"

#include <QPainterPath>

namespace moqian {

// The pen's tip: an ellipse whose widest mark is the sample's width, turned by `angle` degrees.
struct Nib {
    double angle = -30;
    double ratio = 1; // thinnest mark over the widest
};

// Adds the mark the nib leaves along the run to `ink`, as closed outlines all turning the same
// way so that overlaps fill under the non-zero rule.
void addRunInk(QPainterPath& ink, const PenRun& run, const Nib& nib);

} // namespace moqian
