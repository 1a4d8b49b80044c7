#include "render/pen/PenRuns.h"

#include "render/pen/PenCurves.h"
#include "render/pen/PenRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace moqian {

namespace {

// A join's two characters lie within this many strokes of it: more than any character has
// (爨, the most of GB2312, has 30).
constexpr int kStrokesNearAJoin = 80;
// The thinnest mark the pen leaves: a hairline stays a line even in a small picture.
constexpr double kThinnestMark = 0.009;

// The mark's width along a stroke (relative to the body) at arc length s of `total`.
double strokeProfile(double s, double total, StrokeEnd end, double hairline, bool joinedIn,
                     bool joinedOut, double press) {
    const double in = std::min(0.25 * total, 0.06);
    const double out = std::min(0.45 * total, 0.18);
    const double start = joinedIn ? hairline : 0.45;
    double w = start + (1 - start) * smoothstep(s / std::max(in, 1e-9));
    const double bulge = (s - in) / (0.7 * in + 1e-9);
    if (bulge < 4)
        w *= 1 + press * std::exp(-bulge * bulge); // the press as the pen touches down
    w *= 1 - 0.12 * s / std::max(total, 1e-9);
    const double e = (s - (total - out)) / std::max(out, 1e-9);
    if (joinedOut)
        return w * (1 - smoothstep(e)) + hairline * smoothstep(e);
    switch (end) {
    case StrokeEnd::LeftFalling:
    case StrokeEnd::Hook:
    case StrokeEnd::Rising:
    case StrokeEnd::Dot:
        return w * (1 - 0.92 * smoothstep(e));
    case StrokeEnd::RightFalling: {
        const double swell = (e - 0.45) / 0.25;
        return w * (1 + 0.45 * std::exp(-swell * swell)) *
               (1 - 0.9 * smoothstep((e - 0.55) / 0.45));
    }
    case StrokeEnd::Blunt:
        break;
    }
    const double pause = (e - 0.8) / 0.15;
    if (pause < -4)
        return w;
    return w * (1 + 0.12 * std::exp(-pause * pause)) * (1 - 0.35 * smoothstep((e - 0.7) / 0.3));
}

QPointF exitDirection(const QList<QPointF>& p) {
    return unitVector(p.back() - p[std::max<qsizetype>(0, p.size() - 1 - kDirectionSteps)]);
}

QPointF entryDirection(const QList<QPointF>& p) {
    return unitVector(p[std::min<qsizetype>(p.size() - 1, kDirectionSteps)] - p.front());
}

// The hairline from one stroke's end to the next one's start: a smooth sweep where the pen keeps
// its direction, a tight turn where it reverses. Its tension varies from join to join.
QList<QPointF> hairlineBetween(const QList<QPointF>& from, const QList<QPointF>& to,
                               double tension) {
    const QPointF e = from.back();
    const QPointF b = to.front();
    const double d = length(b - e);
    const QPointF u = (b - e) / std::max(d, 1e-9);
    const QPointF te = exitDirection(from);
    const QPointF tb = entryDirection(to);
    const double a1 =
        std::min(tension * d * (0.08 + 0.92 * std::max(QPointF::dotProduct(te, u), 0.0)), 0.3) +
        0.006;
    const double a2 =
        std::min(tension * d * (0.08 + 0.92 * std::max(QPointF::dotProduct(tb, u), 0.0)), 0.3) +
        0.006;
    return resample(cubic(e, e + te * a1, b - tb * a2, b, 40), kSampleStep);
}

// The middle of a hairline, away from the strokes it leaves and reaches.
QList<QPointF> middleOf(const QList<QPointF>& hairline) {
    const qsizetype cut = std::max<qsizetype>(1, hairline.size() / 8);
    return hairline.mid(cut, std::max<qsizetype>(0, hairline.size() - 2 * cut));
}

// Names of this many characters join less: four characters written as one knot no longer read.
constexpr int kManyCharacters = 4;
constexpr double kManyJoinShare = 0.55;
constexpr double kManyLongestWithin = 0.5;
constexpr double kManyLongestBetween = 0.35;
constexpr int kSplineSamples = 8; // along each span of a centre line, before resampling
// How tightly a hairline hugs the strokes it leaves and reaches, varying from join to join.
constexpr double kLeastTension = 0.3;
constexpr double kMostTension = 0.6;
// A stroke's pressure as it touches down, varying from stroke to stroke.
constexpr double kPress = 0.15;
constexpr double kLeastPress = 0.6;
constexpr double kMostPress = 1.4;
// How much a hairline thins in its middle, varying from join to join.
constexpr double kLeastThinning = 0.1;
constexpr double kMostThinning = 0.35;

// The gap under which stroke k is joined to the next one.
double joinLimit(const PlacedName& name, qsizetype k, const PenDescription& pen) {
    const PlacedStroke& a = name.strokes[k];
    const bool within = a.character == name.strokes[k + 1].character;
    double limit = within ? pen.joinWithin : pen.joinBetween;
    if (name.characters >= kManyCharacters)
        limit = std::min(limit * kManyJoinShare, within ? kManyLongestWithin : kManyLongestBetween);
    return limit * std::max(a.size, 1.0);
}

// Whether the hairline from stroke k to the next crosses another stroke of their characters or
// a hairline already chosen there.
bool crossesNeighbours(const QList<QPointF>& hairline, const PlacedName& name, qsizetype k,
                       const QList<QList<QPointF>>& traced,
                       const QList<QList<QPointF>>& hairlines) {
    const QList<QPointF> middle = middleOf(hairline);
    // The strokes of the two characters are the ones around the pair.
    qsizetype first = k;
    while (first > 0 && name.strokes[first - 1].character == name.strokes[k].character)
        --first;
    qsizetype last = k + 1;
    while (last + 1 < traced.size() &&
           name.strokes[last + 1].character == name.strokes[k + 1].character)
        ++last;
    for (qsizetype o = first; o <= last; ++o) {
        if (o == k || o == k + 1)
            continue;
        if (polylinesCross(middle, traced[o]) ||
            (!hairlines[o].isEmpty() && polylinesCross(middle, hairlines[o])))
            return true;
    }
    return false;
}

// The hairline joining each stroke to the next; empty where the gap is long, the hairline would
// cross a neighbour, or the stroke is one of `unjoined`.
QList<QList<QPointF>> chooseJoins(const PlacedName& name, const PenDescription& pen,
                                  const QList<QList<QPointF>>& traced, const QList<bool>& unjoined,
                                  PenRandom& random) {
    QList<QList<QPointF>> hairlines(traced.size());
    for (qsizetype k = 0; k + 1 < traced.size(); ++k) {
        const double tension = random.between(kLeastTension, kMostTension);
        if (length(traced[k + 1].front() - traced[k].back()) >= joinLimit(name, k, pen) ||
            unjoined.value(k))
            continue;
        const QList<QPointF> hairline = hairlineBetween(traced[k], traced[k + 1], tension);
        if (!crossesNeighbours(hairline, name, k, traced, hairlines))
            hairlines[k] = hairline;
    }
    return hairlines;
}

// A stroke's weight: larger characters write bolder, and characters of many strokes lighter.
double strokeWeight(const PlacedStroke& stroke, int strokesOfCharacter) {
    return std::pow(stroke.size, 0.7) *
           std::clamp(std::pow(8.0 / std::max(1, strokesOfCharacter), 0.3), 0.75, 1.15) *
           stroke.weight;
}

// The stroke's samples with their widths; `in` when a hairline reaches its start, `out` when
// one (or the tail) leaves its end.
void appendStroke(PenRun& run, const QList<QPointF>& p, const PlacedStroke& stroke, qint16 number,
                  double weight, bool in, bool out, const PenDescription& pen, PenRandom& random) {
    const QList<double> s = arcLengths(p);
    const double press = kPress * random.between(kLeastPress, kMostPress);
    for (qsizetype i = in ? 1 : 0; i < p.size(); ++i) { // a hairline already reached p[0]
        const double w = strokeProfile(s[i], s.back(), stroke.end, pen.hairline, in, out, press);
        run.append({p[i], w * weight * pen.width, PenPart::Stroke, number});
    }
}

// The hairline's samples between the strokes it joins, thinning in its middle.
void appendHairline(PenRun& run, const QList<QPointF>& h, qint16 number, double weight,
                    const PenDescription& pen, PenRandom& random) {
    const double thinning = random.between(kLeastThinning, kMostThinning);
    for (qsizetype i = 1; i + 1 < h.size(); ++i) {
        const double t = double(i) / double(h.size() - 1);
        const double w = pen.hairline * (1 - thinning * std::sin(std::numbers::pi * t)) * weight;
        run.append({h[i], w * pen.width, PenPart::Join, number});
    }
}

} // namespace

QList<PenRun> traceRuns(const PlacedName& name, const PenDescription& pen, bool tailFollows,
                        const QList<bool>& unjoined, PenRandom& random) {
    const qsizetype n = name.strokes.size();
    QList<QList<QPointF>> traced;
    traced.reserve(n);
    QList<int> strokesOf(name.characters, 0);
    for (const PlacedStroke& stroke : name.strokes) {
        traced.append(resample(catmullRom(stroke.median, kSplineSamples), kSampleStep));
        ++strokesOf[stroke.character];
    }
    const QList<QList<QPointF>> hairlines = chooseJoins(name, pen, traced, unjoined, random);
    QList<PenRun> runs;
    PenRun run;
    for (qsizetype k = 0; k < n; ++k) {
        const PlacedStroke& stroke = name.strokes[k];
        const double weight = strokeWeight(stroke, strokesOf[stroke.character]);
        const bool joined = !hairlines[k].isEmpty();
        const bool in = k > 0 && !hairlines[k - 1].isEmpty();
        const bool out = joined || (tailFollows && k == n - 1);
        appendStroke(run, traced[k], stroke, qint16(k), weight, in, out, pen, random);
        if (joined) {
            appendHairline(run, hairlines[k], qint16(k), weight, pen, random);
            continue;
        }
        runs.append(run);
        run.clear();
    }
    return runs;
}

QList<int> crossingJoins(const QList<PenRun>& runs) {
    QList<QList<QPointF>> strokes;
    QList<QList<QPointF>> joins;
    for (const PenRun& run : runs)
        for (const PenSample& sample : run) {
            if (sample.part == PenPart::Tail || sample.stroke < 0)
                continue;
            QList<QList<QPointF>>& into = sample.part == PenPart::Join ? joins : strokes;
            if (into.size() <= sample.stroke)
                into.resize(sample.stroke + 1);
            into[sample.stroke].append(sample.at);
        }
    QList<int> crossing;
    for (int k = 0; k < joins.size(); ++k) {
        if (joins[k].size() < 2)
            continue;
        const QList<QPointF> middle = middleOf(joins[k]);
        // Hairlines stay within their two characters: only strokes near them can be crossed.
        for (int o = std::max(0, k - kStrokesNearAJoin);
             o < std::min<int>(int(strokes.size()), k + kStrokesNearAJoin); ++o) {
            const bool other = o != k && o != k + 1;
            if ((other && polylinesCross(middle, strokes[o])) ||
                (o != k && o < joins.size() && polylinesCross(middle, joins[o]))) {
                crossing.append(k);
                break;
            }
        }
    }
    return crossing;
}

void finishRun(PenRun& run, const PenDescription& pen) {
    if (run.size() < 3)
        return;
    QList<QPointF> points;
    QList<double> widths;
    for (const PenSample& sample : run) {
        points.append(sample.at);
        widths.append(sample.width);
    }
    points = smoothPinned(points, pen.smoothing / kSampleStep);
    widths = smoothPinned(widths, 3.0);
    // Curvature by the turn between neighbours; the pen slows and presses in tight curves.
    QList<double> curvature(points.size(), 0.0);
    for (qsizetype i = 1; i + 1 < points.size(); ++i) {
        const QPointF in = points[i] - points[i - 1];
        const QPointF out = points[i + 1] - points[i];
        // The circle through three points has curvature 2 sin(turn) / chord.
        const double chord = std::max(length(in + out), kSampleStep);
        curvature[i] =
            2 * std::abs(cross(in, out)) / (std::max(length(in) * length(out), 1e-12) * chord);
    }
    curvature = smoothPinned(curvature, 4.0);
    for (qsizetype i = 0; i < run.size(); ++i) {
        const double slowing = 1 + 0.15 * std::clamp(curvature[i] / 30.0, 0.0, 1.0);
        run[i].at = points[i];
        run[i].width = std::max(widths[i] * slowing, kThinnestMark);
    }
}

} // namespace moqian
