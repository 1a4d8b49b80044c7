#include "render/pen/PenWriter.h"

#include "app/CodePoints.h"
#include "render/pen/PenInk.h"
#include "render/pen/StrokeData.h"

namespace moqian {

PenGeometry writeName(const PenRequest& request, const PenDescription& pen,
                      const StrokeData& strokes, const SubstituteAdvance& advance) {
    PenGeometry geometry;
    double x = 0;
    qint16 strokeNumber = 0;
    for (const QString& c : codepoints::split(request.name)) {
        const auto data = strokes.character(c.toUcs4().value(0));
        if (!data) {
            geometry.substitutes.append({c, QPointF(x, 0), 1});
            x += advance(c);
            continue;
        }
        for (const QList<QPointF>& median : data->medians) {
            PenRun run;
            for (const QPointF& p : median)
                run.append({p + QPointF(x, 0), pen.width, PenPart::Stroke, strokeNumber});
            ++strokeNumber;
            addRunInk(geometry.ink, run, Nib{pen.nibAngle, pen.nibRatio});
            geometry.runs.append(run);
        }
        x += 0.9;
    }
    geometry.ink.setFillRule(Qt::WindingFill);
    geometry.bounds = geometry.ink.boundingRect().united(QRectF(0, 0, x, 1));
    return geometry;
}

} // namespace moqian
