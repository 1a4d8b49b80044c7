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
#include <optional>

namespace moqian {

namespace {

constexpr double kBand = 0.05;        // height of the bands two characters interlock by
constexpr int kBands = 80;            // from −2 to +2 character sizes
constexpr double kShortStroke = 0.14; // a dot: shortened a little, as a quick hand does
constexpr double kDotShortening = 0.85;
// How a hand varies from character to character: a character's size strays by this share and
// it turns by about so many degrees; each stroke's pressure strays by this share.
constexpr double kSizeVariation = 0.04;
constexpr double kTurnDegrees = 2.5;
constexpr double kPressureVariation = 0.07;
constexpr double kTailCarrier = 1.05;     // the last given name's character, which carries the tail
constexpr double kLoneSurnameLift = 0.08; // a one-character surname sits a little higher
constexpr double kProfileStep = 0.02;     // a stroke's ink profile is taken this often along it
constexpr double kSlotHalfHeight = 0.45;  // a substitute's slot, above and below its middle
constexpr double kGapInNibs = 1.5;        // characters keep clear by the spacing and this many nibs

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
    // Adds another character's ink, moved right by `shift`.
    void add(const InkProfile& other, double shift) {
        for (int b = 0; b < kBands; ++b) {
            if (other.left[b] < 1e8)
                left[b] = std::min(left[b], other.left[b] + shift);
            if (other.right[b] > -1e8)
                right[b] = std::max(right[b], other.right[b] + shift);
        }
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

// Where one character goes before it is moved beside the ones before it.
struct CharacterPlace {
    int index = 0;
    double size = 1;
    double turn = 0; // radians
    double lift = 0; // upwards is negative
};

CharacterPlace placeOf(int index, int count, int surnameLength, const PenDescription& pen,
                       PenRandom& random) {
    const bool surname = index < surnameLength;
    CharacterPlace place;
    place.index = index;
    place.size = (surname ? pen.surnameScale : 1.0) * (1 + random.gaussian(kSizeVariation));
    if (!surname && index == count - 1 && count - surnameLength >= 2)
        place.size *= kTailCarrier;
    place.turn = random.gaussian(kTurnDegrees) * std::numbers::pi / 180;
    place.lift = -index * pen.rise - (surname && surnameLength == 1 ? kLoneSurnameLift : 0);
    return place;
}

// One stroke, varied as a hand varies it, through the character's placement `local`.
PlacedStroke placeStroke(const QList<QPointF>& median, const QPainterPath& outline,
                         const QTransform& local, const CharacterPlace& place,
                         const PenDescription& pen, PenRandom& random) {
    const bool handVaries = pen.body == PenBody::CentreLine;
    QList<QPointF> q = handVaries ? handwritten(median, random) : median;
    if (handVaries && polylineLength(median) < kShortStroke) {
        QPointF centre;
        for (const QPointF& p : q)
            centre += p / double(q.size());
        for (QPointF& p : q)
            p = centre + (p - centre) * kDotShortening;
    }
    // The stray across is drawn after the one down, as it always was.
    const double down = random.gaussian(pen.jitter);
    const QPointF offset(random.gaussian(pen.jitter), down);
    PlacedStroke stroke;
    stroke.end = endOf(median);
    for (const QPointF& p : q)
        stroke.median.append(local.map(p + offset));
    stroke.outline = local.map(outline);
    stroke.character = place.index;
    stroke.size = place.size;
    stroke.weight = 1 + random.gaussian(kPressureVariation);
    return stroke;
}

// The character's strokes around its middle; their ink goes into `ink`.
QList<PlacedStroke> placeStrokes(const CharacterStrokes& data, const CharacterPlace& place,
                                 const PenDescription& pen, PenRandom& random, InkProfile& ink) {
    QList<QPointF> all;
    for (const QList<QPointF>& m : data.medians)
        all += m;
    const QRectF box = QPolygonF(all).boundingRect();
    QTransform local;
    local.translate(0, place.lift);
    local.scale(place.size * pen.compress, place.size);
    local.rotateRadians(place.turn);
    local.translate(-box.center().x(), -box.center().y());
    QList<PlacedStroke> strokes;
    for (qsizetype k = 0; k < data.medians.size(); ++k) {
        strokes.append(
            placeStroke(data.medians[k], data.outlines.value(k), local, place, pen, random));
        for (const QPointF& p : resample(strokes.back().median, kProfileStep))
            ink.add(p);
    }
    return strokes;
}

// A character without strokes keeps its slot, in the substitute face; the slot goes into `ink`.
SubstituteGlyph placeSubstitute(const QString& character, const CharacterPlace& place,
                                const std::function<double(const QString&)>& advance,
                                InkProfile& ink) {
    const SubstituteGlyph glyph = SubstituteGlyph::centredOn(
        character, QPointF(0, place.lift), place.size, advance(character) * place.size);
    const QRectF cell = glyph.cell();
    for (double y = -kSlotHalfHeight; y <= kSlotHalfHeight; y += kBand / 2) {
        ink.add(QPointF(cell.left(), place.lift + y * place.size));
        ink.add(QPointF(cell.right(), place.lift + y * place.size));
    }
    return glyph;
}

// The slant: upper parts lean forward.
void slantName(PlacedName& placed, double degrees) {
    const double lean = std::tan(degrees * std::numbers::pi / 180);
    const QTransform slant(1, 0, -lean, 1, 0, 0);
    for (PlacedStroke& stroke : placed.strokes) {
        for (QPointF& p : stroke.median)
            p = slant.map(p);
        stroke.outline = slant.map(stroke.outline);
    }
    for (SubstituteGlyph& glyph : placed.substitutes)
        glyph.topLeft.rx() -= lean * (glyph.topLeft.y() + 0.5 * glyph.size);
}

} // namespace

PlacedName placeName(const QString& name, int surnameLength, const PenDescription& pen,
                     const StrokeData& strokes,
                     const std::function<double(const QString&)>& advance, PenRandom& random) {
    PlacedName placed;
    // A signature is a name: beyond this the pen stops, as the canvas has long run out.
    const QStringList characters = codepoints::split(name).mid(0, kMostCharacters);
    placed.characters = int(characters.size());
    const bool outlinesToo = pen.body == PenBody::Outline;
    InkProfile placedInk;
    for (int i = 0; i < placed.characters; ++i) {
        const CharacterPlace place = placeOf(i, placed.characters, surnameLength, pen, random);
        const auto data = strokes.character(characters[i].toUcs4().value(0), outlinesToo);
        InkProfile ink;
        QList<PlacedStroke> mine;
        std::optional<SubstituteGlyph> glyph;
        if (data)
            mine = placeStrokes(*data, place, pen, random, ink);
        else
            glyph = placeSubstitute(characters[i], place, advance, ink);
        // Each character beside the ones before it, interlocking where their ink allows.
        const double shift =
            i > 0 ? interlockShift(placedInk, ink, pen.spacing + pen.width * kGapInNibs)
                  : -ink.leftmost();
        for (PlacedStroke& stroke : mine) {
            for (QPointF& p : stroke.median)
                p.rx() += shift;
            stroke.outline.translate(shift, 0);
        }
        if (glyph) {
            glyph->topLeft.rx() += shift;
            placed.substitutes.append(*glyph);
        }
        placedInk.add(ink, shift);
        placed.strokes += mine;
    }
    slantName(placed, pen.slant);
    return placed;
}

} // namespace moqian
