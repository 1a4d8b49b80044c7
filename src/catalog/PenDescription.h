#pragma once

#include <QString>
#include <optional>

namespace moqian {

// The tail a signature ends with. Auto leaves it to the style: a pen style's own tail, none for a
// font style.
enum class TailChoice { Auto, None, Sweep, Flick, Loop };

// "auto", "none", "sweep", "flick", "loop": the command line's and the pen file's words.
QString tailChoiceName(TailChoice choice);
std::optional<TailChoice> tailChoiceFromName(const QString& name);

// Where a pen style's bodies come from: a nib drawn along the centre lines, or the characters'
// own stroke outlines (the centre lines then only give the joins and the tail).
enum class PenBody { CentreLine, Outline };

// How a pen style writes, read from the pen file in its folder ("key = value" lines). Lengths are
// fractions of one character's size.
struct PenDescription {
    double width = 0.042;     // the nib's widest mark
    double nibAngle = -30;    // degrees, clockwise on screen
    double nibRatio = 0.65;   // thinnest mark over the widest; 1 is a round nib
    double hairline = 0.22;   // a join's width over the body's
    double joinWithin = 0.35; // a character's strokes join when the gap is shorter than this
    double joinBetween = 0;   // characters join when the gap is shorter than this; 0 never
    double slant = 12;        // degrees forward
    double rise = 0.06;       // each character a little higher than the one before
    double compress = 0.85;   // characters narrower than they are high
    double surnameScale = 1.3;
    double smoothing = 0.015;           // how much a pen-down run rounds its corners
    double jitter = 0.012;              // how far strokes stray from the model
    double spacing = 0.06;              // the narrowest gap between characters
    double tailScale = 1.0;             // the tail's reach
    TailChoice tail = TailChoice::Auto; // the style's tail when the user leaves it to the style
    PenBody body = PenBody::CentreLine;
    QString substituteFile; // the font for characters without strokes, as the file names it
    bool operator==(const PenDescription&) const = default;
};

// Unknown keys and unreadable values keep their defaults; values are kept within usable ranges.
PenDescription parsePenDescription(const QString& text);

} // namespace moqian
