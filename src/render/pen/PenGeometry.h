#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace moqian {

// What a point of a pen-down run belongs to.
enum class PenPart : quint8 { Stroke, Join, Tail };

// One point the pen passes, in character sizes (1 = one character's nominal size), y down.
struct PenSample {
    QPointF at;
    double width = 0; // the mark's width here
    PenPart part = PenPart::Stroke;
    qint16 stroke = -1; // the stroke's number in writing order over the whole name; -1 for a tail
};

// The pen on the paper from touching down to lifting, in writing order.
using PenRun = QList<PenSample>;

// A character the pen has no strokes for, drawn in the style's substitute face instead: the
// face at `size` with the top-left of its cell at `topLeft`.
struct SubstituteGlyph {
    QString text;
    QPointF topLeft;
    double size = 1;
    double width = 0; // its advance in the face at `size`

    // A cell is a line of the face high, its top this far above the middle of the character
    // the pen would have written there.
    static constexpr double kLineHeight = 1.25;
    static constexpr double kTopAboveMiddle = 0.62;

    // The glyph in the place of a character centred on `middle`.
    static SubstituteGlyph centredOn(const QString& text, QPointF middle, double size,
                                     double width) {
        return {text, middle - QPointF(width / 2, kTopAboveMiddle * size), size, width};
    }
    // Where the face sets the glyph: its advance wide and a line high.
    QRectF cell() const { return QRectF(topLeft, QSizeF(width, kLineHeight * size)); }
};

// A written name, in character sizes with y down; the origin is the top-left of `bounds`.
struct PenGeometry {
    QPainterPath ink; // the whole ink as one non-zero path, filled once
    QList<PenRun> runs;
    QList<SubstituteGlyph> substitutes;
    QRectF bounds; // the ink, the substitutes' cells and the tail
    // How far the strokes' bodies reach from their centre lines when the bodies are the
    // characters' outlines rather than the nib's marks; 0 for nib bodies.
    double outlineReach = 0;
};

} // namespace moqian
