#pragma once

#include "render/pen/PenGeometry.h"

#include <QList>

namespace moqian {

// When the pen passes each point of a written name, in seconds from the start: it touches down
// after a breath, runs fast on straight lines and slows in curves, pauses where it lifts, and the
// characters drawn in a font appear when the pen reaches their place. The same geometry gives
// the same times.
class PenTimeline {
  public:
    explicit PenTimeline(const PenGeometry& geometry);

    // One time per sample of each run, in the geometry's order; never decreasing.
    const QList<QList<double>>& sampleTimes() const { return m_sampleTimes; }
    // One time per substitute glyph, in the geometry's order.
    const QList<double>& substituteTimes() const { return m_substituteTimes; }
    // When the last ink is down and the picture is finished.
    double duration() const { return m_duration; }

  private:
    QList<QList<double>> m_sampleTimes;
    QList<double> m_substituteTimes;
    double m_duration = 0;
};

} // namespace moqian
