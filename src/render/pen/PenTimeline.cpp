#include "render/pen/PenTimeline.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <optional>

namespace moqian {

namespace {

// Paces in character sizes per second and seconds, chosen so that three characters take about
// three seconds, as a hand signs.
constexpr double kLeadIn = 0.25;         // before the pen touches down
constexpr double kStraightSpeed = 6;     // along a straight line
constexpr double kCurveRadius = 0.12;    // a bend this tight halves the speed
constexpr double kSlowestSpeed = 0.8;    // even at a sharp turn the pen keeps moving
constexpr double kFlourishSpeedUp = 1.4; // joins and tails are flicks of the wrist
constexpr double kLiftPause = 0.06;      // the pen leaves the paper and comes down again
constexpr double kAirSpeed = 12;         // between two runs, above the paper
constexpr double kSubstitutePause = 0.3; // a character set in the font appears
// A name of many strokes is written faster, as a practised hand does: the time beyond this is
// shortened to this share of it.
constexpr double kBusyFrom = 3.2;
constexpr double kBusyShare = 0.3;

// How sharply the line bends at `at`, as one over the radius of the bend.
double curvature(QPointF before, QPointF at, QPointF after) {
    const QLineF in(before, at);
    const QLineF out(at, after);
    const double lengths = in.length() + out.length();
    if (in.length() <= 0 || out.length() <= 0)
        return 0;
    const double turn = std::abs(in.angleTo(out) > 180 ? 360 - in.angleTo(out) : in.angleTo(out));
    return (turn * std::numbers::pi / 180) / (lengths / 2);
}

double speedAt(const PenRun& run, qsizetype i) {
    const qsizetype last = run.size() - 1;
    const double bend =
        curvature(run[std::max<qsizetype>(i - 1, 0)].at, run[i].at, run[std::min(i + 1, last)].at);
    double speed = std::max(kSlowestSpeed, kStraightSpeed / (1 + bend * kCurveRadius));
    if (run[i].part != PenPart::Stroke)
        speed *= kFlourishSpeedUp;
    return speed;
}

} // namespace

PenTimeline::PenTimeline(const PenGeometry& geometry) {
    // Substitutes in the order the pen meets them: left to right, as the name is written.
    QList<qsizetype> pending(geometry.substitutes.size());
    std::iota(pending.begin(), pending.end(), 0);
    std::stable_sort(pending.begin(), pending.end(), [&](qsizetype a, qsizetype b) {
        return geometry.substitutes[a].cell().center().x() <
               geometry.substitutes[b].cell().center().x();
    });
    m_substituteTimes = QList<double>(geometry.substitutes.size(), 0);
    qsizetype nextSubstitute = 0;
    double now = kLeadIn;
    const auto reach = [&](double x) {
        while (nextSubstitute < pending.size()) {
            const SubstituteGlyph& glyph = geometry.substitutes[pending[nextSubstitute]];
            if (x < glyph.cell().center().x())
                return;
            m_substituteTimes[pending[nextSubstitute++]] = now;
            now += kSubstitutePause;
        }
    };

    std::optional<QPointF> lifted;
    for (const PenRun& run : geometry.runs) {
        QList<double> times;
        times.reserve(run.size());
        if (!run.isEmpty()) {
            if (lifted)
                now += kLiftPause + QLineF(*lifted, run.front().at).length() / kAirSpeed;
            reach(run.front().at.x());
            times.append(now);
        }
        for (qsizetype i = 1; i < run.size(); ++i) {
            const double step = QLineF(run[i - 1].at, run[i].at).length();
            now += step / ((speedAt(run, i - 1) + speedAt(run, i)) / 2);
            times.append(now);
        }
        if (!run.isEmpty())
            lifted = run.back().at;
        m_sampleTimes.append(times);
    }
    reach(std::numeric_limits<double>::infinity());
    m_duration = now;
    if (now <= kBusyFrom)
        return;
    const double hurry = (kBusyFrom + (now - kBusyFrom) * kBusyShare) / now;
    for (QList<double>& times : m_sampleTimes)
        for (double& time : times)
            time *= hurry;
    for (double& time : m_substituteTimes)
        time *= hurry;
    m_duration *= hurry;
}

} // namespace moqian
