#pragma once

#include "catalog/PenDescription.h"
#include "render/pen/PenGeometry.h"
#include "render/pen/PenLayout.h"

namespace moqian {

class PenRandom;

// Arc-length spacing of the samples along a run, in character sizes.
inline constexpr double kSampleStep = 0.006;
// A run's direction at an end is taken over this many samples' steps, steadier than one step's.
inline constexpr int kDirectionSteps = 5;

// The pen-down runs of a laid-out name: each stroke traced with its pressure profile, a stroke
// joined to the next by a hairline where the gap is short and the hairline crosses no other
// stroke or hairline. With `tailFollows` the last stroke leaves the paper slowly, into a tail.
// Strokes numbered in `unjoined` are never joined to the next.
QList<PenRun> traceRuns(const PlacedName& name, const PenDescription& pen, bool tailFollows,
                        const QList<bool>& unjoined, PenRandom& random);

// The strokes whose hairline to the next stroke crosses another stroke or hairline once the runs
// are finished (rounding a run's corners can move a hairline onto a neighbour).
QList<int> crossingJoins(const QList<PenRun>& runs);

// Rounds the run's corners as a quick hand does and widens it where the pen slows in curves.
void finishRun(PenRun& run, const PenDescription& pen);

} // namespace moqian
