#include "render/pen/PenLayout.h"

#include "app/CodePoints.h"
#include "render/pen/PenCurves.h"
#include "render/pen/PenRandom.h"
#include "render/pen/StrokeData.h"

#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace moqian {

namespace {

constexpr double kBand = 0.05;        // height of the bands two characters interlock by
constexpr int kBands = 80;            // from −2 to +2 character sizes
constexpr double kShortStroke = 0.14; // a dot: shortened a little, as a quick hand does

double polylineLength(const QList<QPointF>& p) {
    return p.size() < 2 ? 0 : arcLengths(p).back();
}

StrokeEnd endOf(const QList<QPointF>& p) {
    const double total = polylineLength(p);
    if (p.size() < 2 || total < kShortStroke)
        return StrokeEnd::Dot;
    const QPointF v = unitVector(p.back() - p[p.size() - 2]);
    if (p.size() >= 3) {
        const QPointF before = unitVector(p[p.size() - 2] - p[p.size() - 3]);
        if (QPointF::dotProduct(before, v) < 0.2 && length(p.back() - p[p.size() - 2]) < 0.15)
            return StrokeEnd::Hook;
    }
    if (v.x() < -0.3 && v.y() > 0.2)
        return StrokeEnd::LeftFalling;
    if (v.x() > 0.45 && v.y() > 0.25 && total > 0.3)
        return StrokeEnd::RightFalling;
    if (v.x() > 0.3 && v.y() < -0.3)
        return StrokeEnd::Rising;
    return StrokeEnd::Blunt;
}

// The small liberties of a hand: straight strokes bow, horizontals rise to the right, lengths vary.
QList<QPointF> handwritten(QList<QPointF> q, PenRandom& random) {
    if (q.size() == 2)
        q.insert(1, (q[0] + q[1]) / 2);
    const QPointF chord = q.back() - q.front();
    const double chordLength = length(chord);
    if (chordLength < 1e-6)
        return q;
    const QPointF u = chord / chordLength;
    const QPointF normal(-u.y(), u.x());
    double deviation = 0;
    for (const QPointF& p : q)
        deviation = std::max(deviation, std::abs(QPointF::dotProduct(p - q.front(), normal)));
    const QList<double> s = arcLengths(q);
    if (deviation < 0.04 && chordLength > 0.15) {
        const double depth = random.between(0.015, 0.04); // drawn before its side
        double bow = depth * chordLength * (random.chance(0.5) ? 1 : -1);
        if (std::abs(u.y()) < 0.35) // horizontals mostly arch upwards
            bow =
                (random.chance(0.75) ? -std::abs(bow) : std::abs(bow)) * (normal.y() < 0 ? -1 : 1);
        for (qsizetype i = 0; i < q.size(); ++i)
            q[i] += normal * (bow * std::sin(std::numbers::pi * s[i] / s.back()));
    }
    if (std::abs(u.y()) < 0.35 && std::abs(u.x()) > 0.5) {
        const double a = -5 * std::numbers::pi / 180 * (u.x() > 0 ? 1 : -1);
        QPointF middle;
        for (const QPointF& p : q)
            middle += p / double(q.size());
        for (QPointF& p : q) {
            const QPointF d = p - middle;
            p = middle + QPointF(d.x() * std::cos(a) - d.y() * std::sin(a),
                                 d.x() * std::sin(a) + d.y() * std::cos(a));
        }
    }
    const double stretch = random.between(0.94, 1.06);
    const QPointF start = q.front();
    for (QPointF& p : q)
        p = start + (p - start) * stretch;
    return q;
}

// For each band, the leftmost and rightmost ink of what it holds.
struct InkProfile {
    std::array<double, kBands> left;
    std::array<double, kBands> right;
    InkProfile() {
        left.fill(1e9);
        right.fill(-1e9);
    }
    void add(QPointF p) {
        const int band = std::clamp(int(std::floor((p.y() + 2) / kBand)), 0, kBands - 1);
        left[band] = std::min(left[band], p.x());
        right[band] = std::max(right[band], p.x());
    }
    double leftmost() const { return *std::min_element(left.begin(), left.end()); }
    double rightmost() const { return *std::max_element(right.begin(), right.end()); }
};

// How far the new character must move right to sit `gap` clear of the placed ones, band by band
// (each band also compared with its neighbours): characters may interlock where their ink allows.
double interlockShift(const InkProfile& placed, const InkProfile& next, double gap) {
    double shift = -1e9;
    for (int b = 0; b < kBands; ++b)
        for (int n = std::max(0, b - 1); n <= std::min(kBands - 1, b + 1); ++n)
            if (next.left[b] < 1e8 && placed.right[n] > -1e8)
                shift = std::max(shift, placed.right[n] - next.left[b]);
    if (shift < -1e8)
        shift = placed.rightmost() - next.leftmost();
    return shift + gap;
}

} // namespace

PlacedName placeName(const QString& name, int surnameLength, const PenDescription& pen,
                     const StrokeData& strokes,
                     const std::function<double(const QString&)>& advance, PenRandom& random) {
    PlacedName placed;
    // A signature is a name: beyond this the pen stops, as the canvas has long run out.
    const QStringList characters = codepoints::split(name).mid(0, kMostCharacters);
    placed.characters = int(characters.size());
    const bool handVaries = pen.body == PenBody::CentreLine;
    InkProfile placedInk;
    bool anyPlaced = false;
    for (int i = 0; i < characters.size(); ++i) {
        const bool surname = i < surnameLength;
        double size = (surname ? pen.surnameScale : 1.0) * (1 + random.gaussian(0.04));
        if (!surname && i == characters.size() - 1 && characters.size() - surnameLength >= 2)
            size *= 1.05; // the last character carries the tail
        const double turn = random.gaussian(2.5) * std::numbers::pi / 180;
        const double lift = -i * pen.rise - (surname && surnameLength == 1 ? 0.08 : 0);
        const auto data = strokes.character(characters[i].toUcs4().value(0), !handVaries);
        QList<PlacedStroke> mine;
        InkProfile ink;
        if (data) {
            QList<QPointF> all;
            for (const QList<QPointF>& m : data->medians)
                all += m;
            const QRectF box = QPolygonF(all).boundingRect();
            QTransform local;
            local.translate(0, lift);
            local.scale(size * pen.compress, size);
            local.rotateRadians(turn);
            local.translate(-box.center().x(), -box.center().y());
            for (qsizetype k = 0; k < data->medians.size(); ++k) {
                const QList<QPointF>& median = data->medians[k];
                QList<QPointF> q = handVaries ? handwritten(median, random) : median;
                if (handVaries && polylineLength(median) < kShortStroke) {
                    QPointF centre;
                    for (const QPointF& p : q)
                        centre += p / double(q.size());
                    for (QPointF& p : q)
                        p = centre + (p - centre) * 0.85;
                }
                // The stray across is drawn after the one down, as it always was.
                const double down = random.gaussian(pen.jitter);
                const QPointF offset(random.gaussian(pen.jitter), down);
                PlacedStroke stroke;
                stroke.end = endOf(median);
                for (const QPointF& p : q)
                    stroke.median.append(local.map(p + offset));
                stroke.outline = local.map(data->outlines.value(k));
                stroke.character = i;
                stroke.size = size;
                stroke.weight = 1 + random.gaussian(0.07);
                for (const QPointF& p : resample(stroke.median, 0.02))
                    ink.add(p);
                mine.append(stroke);
            }
        } else {
            // A character without strokes keeps its slot, in the substitute face.
            const SubstituteGlyph glyph = SubstituteGlyph::centredOn(
                characters[i], QPointF(0, lift), size, advance(characters[i]) * size);
            const QRectF cell = glyph.cell();
            for (double y = -0.45; y <= 0.45; y += kBand / 2) {
                ink.add(QPointF(cell.left(), lift + y * size));
                ink.add(QPointF(cell.right(), lift + y * size));
            }
            placed.substitutes.append(glyph);
        }
        const double shift = anyPlaced
                                 ? interlockShift(placedInk, ink, pen.spacing + pen.width * 1.5)
                                 : -ink.leftmost();
        for (PlacedStroke& stroke : mine) {
            for (QPointF& p : stroke.median)
                p.rx() += shift;
            stroke.outline.translate(shift, 0);
        }
        if (!data)
            placed.substitutes.back().topLeft.rx() += shift;
        for (int b = 0; b < kBands; ++b) {
            if (ink.left[b] < 1e8)
                placedInk.left[b] = std::min(placedInk.left[b], ink.left[b] + shift);
            if (ink.right[b] > -1e8)
                placedInk.right[b] = std::max(placedInk.right[b], ink.right[b] + shift);
        }
        anyPlaced = true;
        placed.strokes += mine;
    }
    // The slant: upper parts lean forward.
    const QTransform slant(1, 0, -std::tan(pen.slant * std::numbers::pi / 180), 1, 0, 0);
    for (PlacedStroke& stroke : placed.strokes) {
        for (QPointF& p : stroke.median)
            p = slant.map(p);
        stroke.outline = slant.map(stroke.outline);
    }
    for (SubstituteGlyph& glyph : placed.substitutes)
        glyph.topLeft.rx() -=
            std::tan(pen.slant * std::numbers::pi / 180) * (glyph.topLeft.y() + 0.5 * glyph.size);
    return placed;
}

} // namespace moqian
