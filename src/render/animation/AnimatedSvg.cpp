#include "render/animation/AnimatedSvg.h"

#include "app/Units.h"
#include "render/PathCanvas.h"
#include "render/animation/PenAnimation.h"
#include "render/SvgPicture.h"

#include <QLineF>

namespace moqian {

namespace {

// Keyframes closer than this in time are merged: the pen's speed hardly changes between them.
constexpr double kKeyframeStep = 0.04;

QByteArray seconds(double value) {
    return svgNumber(value) + 's';
}

// A run's centre line, as a dash as long as the line after a gap longer still: shifting the dash
// by the length hides it, shifting it back uncovers the line from its start.
QByteArray runMask(int index, const PenRun& run, double outlineReach, const QList<double>& times,
                   const QTransform& toPixels, QByteArray& css) {
    QByteArray d;
    QList<double> along; // the length written at each sample
    double length = 0;
    for (qsizetype i = 0; i < run.size(); ++i) {
        const QPointF at = toPixels.map(run[i].at);
        if (i > 0)
            length += QLineF(toPixels.map(run[i - 1].at), at).length();
        along.append(length);
        d += (i == 0 ? "M" : "L") + svgNumber(at.x()) + ' ' + svgNumber(at.y());
    }
    if (run.size() == 1)
        d += 'h' + svgNumber(0.01); // a dot still has a direction for its cap
    length = std::max(length, 0.01);
    const double width = revealWidth(run, outlineReach) * toPixels.m11();
    const QByteArray name = 'r' + QByteArray::number(index);
    const double start = times.front();
    const double span = std::max(times.back() - start, 0.01);
    css += '#' + name + "{animation:" + name + ' ' + seconds(span) + " linear " + seconds(start) +
           " 1 both}@keyframes " + name + '{';
    double lastKept = -1;
    for (qsizetype i = 0; i < run.size(); ++i) {
        const bool last = i + 1 == run.size();
        if (i > 0 && !last && times[i] - lastKept < kKeyframeStep)
            continue;
        lastKept = times[i];
        const double percent = last ? 100 : (times[i] - start) / span * 100;
        css += svgNumber(percent) + "%{stroke-dashoffset:" + svgNumber(length - along[i]) + '}';
        if (i == 0 && last)
            css += "100%{stroke-dashoffset:0}";
    }
    css += "}\n";
    return "<path id=\"" + name + "\" d=\"" + d + "\" stroke-width=\"" + svgNumber(width) +
           "\" stroke-dasharray=\"" + svgNumber(length) + ' ' + svgNumber(length + width + 1) +
           "\"/>\n";
}

QByteArray cellMask(int index, const QRectF& cell, double time, QByteArray& css) {
    const QByteArray name = 's' + QByteArray::number(index);
    css += '#' + name + "{animation:appear 0.01s linear " + seconds(time) + " 1 both}\n";
    return "<rect id=\"" + name + "\" x=\"" + svgNumber(cell.x()) + "\" y=\"" +
           svgNumber(cell.y()) + "\" width=\"" + svgNumber(cell.width()) + "\" height=\"" +
           svgNumber(cell.height()) + "\" fill=\"#fff\"/>\n";
}

} // namespace

std::optional<AnimatedSvg> renderAnimatedSvg(const DrawingInputs& inputs, FontRegistry& fonts,
                                             bool withBackground) {
    PathCanvas canvas;
    const std::optional<PenMotion> motion = penMotionFor(inputs, canvas, fonts);
    if (!motion)
        return std::nullopt;
    const QTransform toPixels =
        motion->placement * QTransform::fromScale(1 / kTwipsPerPixel, 1 / kTwipsPerPixel);
    const PenGeometry& geometry = *motion->geometry;
    // Only the mask's lines: the ink's own paths keep their fill.
    QByteArray css = '#' + QByteArray(kSvgInkMaskId) +
                     " path{fill:none;stroke:#fff;stroke-linecap:round;stroke-linejoin:round}\n"
                     "@keyframes appear{from{opacity:0}to{opacity:1}}\n";
    QByteArray shapes;
    for (qsizetype r = 0; r < geometry.runs.size(); ++r)
        if (!geometry.runs[r].isEmpty())
            shapes += runMask(int(r), geometry.runs[r], geometry.outlineReach,
                              motion->timeline.sampleTimes()[r], toPixels, css);
    for (qsizetype s = 0; s < geometry.substitutes.size(); ++s)
        shapes += cellMask(int(s), toPixels.mapRect(substituteCell(geometry.substitutes[s])),
                           motion->timeline.substituteTimes()[s], css);
    // Once the pen has lifted, the whole ink as the still picture and the GIF's last frame show
    // it: a brush's outline reaches beyond the lines that uncover it.
    shapes += cellMask(int(geometry.substitutes.size()), QRectF(QPointF(0, 0), kCanvasPixels),
                       motion->timeline.duration(), css);
    const QByteArray w = QByteArray::number(kCanvasPixels.width());
    const QByteArray h = QByteArray::number(kCanvasPixels.height());
    const QByteArray mask = "<style>\n" + css + "</style>\n<mask id=\"" + kSvgInkMaskId +
                            "\" maskUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"" + w +
                            "\" height=\"" + h + "\">\n" + shapes + "</mask>\n";
    return AnimatedSvg{renderSvg(inputs, fonts, withBackground, mask), motion->timeline.duration()};
}

} // namespace moqian
