#pragma once

#include "render/DrawingInputs.h"
#include "render/PathCanvas.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace moqian {

class FontRegistry;

// An A4 page in points, portrait.
inline constexpr QSizeF kPracticePagePoints{595.276, 841.89};

// What a practice sheet shows: the signature as outlines and where its strokes begin.
struct PracticeSheet {
    QList<PathCanvas::Shape> signature; // in canvas pixels, in the drawing's own colours
    QRectF ink;                         // the signature's extent, in canvas pixels; empty: none
    QList<QPointF> strokeStarts;        // in canvas pixels, in writing order; none for fonts
    QString footer;                     // e.g. "张三丰 · 连笔签 · 墨签练习帖"
};

// The parts of the page, in points: the large signature, the rows to trace over and the rows with
// guide lines only.
struct PracticeLayout {
    QRectF model;
    QList<QRectF> traceRows;
    QList<QRectF> guideRows;
    QRectF footer;
};
PracticeLayout practiceLayout();

// The sheet of the signature the drawing inputs give, drawn as the canvas draws it, without the
// background picture.
PracticeSheet makePracticeSheet(const DrawingInputs& inputs, FontRegistry& fonts);

// Paints the page onto a painter whose units are points with the page's top-left at the origin.
void paintPracticeSheet(QPainter& painter, const PracticeSheet& sheet);

} // namespace moqian
