#include "render/animation/AnimatedSvg.h"

#include "app/Units.h"
#include "render/PathCanvas.h"
#include "render/SvgPicture.h"
#include "render/animation/PenMotion.h"
#include "render/animation/RevealPlan.h"

#include <QLineF>

namespace moqian {

namespace {

// Keyframes closer than this in time are merged: the pen's speed hardly changes between them.
constexpr double kKeyframeStep = 0.04;

QByteArray seconds(double value) {
    return svgNumber(value) + 's';
}

QByteArray point(char command, QPointF at) {
    return command + svgNumber(at.x()) + ' ' + svgNumber(at.y());
}

// A line of the plan as a dash as long as the line after a gap longer still: shifting the dash
// by the length hides it, shifting it back uncovers the line from its start.
QByteArray lineMask(int index, const RevealLine& line, const QTransform& toPixels,
                    QByteArray& css) {
    QByteArray d;
    QList<double> along; // the length written at each point
    double length = 0;
    for (qsizetype i = 0; i < line.points.size(); ++i) {
        const QPointF at = toPixels.map(line.points[i]);
        if (i > 0)
            length += QLineF(toPixels.map(line.points[i - 1]), at).length();
        along.append(length);
        d += point(i == 0 ? 'M' : 'L', at);
    }
    if (line.points.size() == 1)
        d += 'h' + svgNumber(0.01); // a dot still has a direction for its cap
    length = std::max(length, 0.01);
    const double width = line.width * toPixels.m11();
    const QByteArray name = 'r' + QByteArray::number(index);
    const QList<double>& times = line.times;
    const double start = times.front();
    const double span = std::max(times.back() - start, 0.01);
    css += '#' + name + "{animation:" + name + ' ' + seconds(span) + " linear " + seconds(start) +
           " 1 both}@keyframes " + name + '{';
    double lastKept = -1;
    for (qsizetype i = 0; i < times.size(); ++i) {
        const bool last = i + 1 == times.size();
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

// The tail's region, hiding what the lines before it uncovered there. Marks in a row whose
// widths differ little are one path at the widest of them: a region a shade wider, in a file a
// fraction of the size.
QByteArray tailRegionMask(const QList<TailMark>& marks, const QTransform& toPixels) {
    constexpr double kWidthRatio = 1.04;
    QByteArray shapes;
    for (qsizetype i = 0; i < marks.size();) {
        double widest = marks[i].width;
        double narrowest = widest;
        QByteArray d = point('M', toPixels.map(marks[i].line.p1())) +
                       point('L', toPixels.map(marks[i].line.p2()));
        for (++i; i < marks.size() && marks[i].line.p1() == marks[i - 1].line.p2(); ++i) {
            const double width = marks[i].width;
            if (std::max(widest, width) > kWidthRatio * std::min(narrowest, width))
                break;
            widest = std::max(widest, width);
            narrowest = std::min(narrowest, width);
            d += point('L', toPixels.map(marks[i].line.p2()));
        }
        shapes += "<path class=\"t\" d=\"" + d + "\" stroke-width=\"" +
                  svgNumber(widest * toPixels.m11()) + "\"/>\n";
    }
    return shapes;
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
    const RevealPlan plan = planReveal(*motion);
    // Only the mask's lines: the ink's own paths keep their fill. The mask is painted in order:
    // what the body's lines uncover, the tail's region hidden again, then the tail's lines.
    const QByteArray mask = '#' + QByteArray(kSvgInkMaskId);
    QByteArray css =
        mask + " path{fill:none;stroke:#fff;stroke-linecap:round;stroke-linejoin:round}\n" + mask +
        " path.t{stroke:#000}\n" + "@keyframes appear{from{opacity:0}to{opacity:1}}\n";
    QByteArray shapes;
    for (qsizetype l = 0; l < plan.lines.size(); ++l)
        if (plan.lines[l].part != PenPart::Tail)
            shapes += lineMask(int(l), plan.lines[l], toPixels, css);
    for (qsizetype s = 0; s < plan.cells.size(); ++s)
        shapes += cellMask(int(s), toPixels.mapRect(plan.cells[s].box), plan.cells[s].time, css);
    shapes += tailRegionMask(plan.tailRegion, toPixels);
    for (qsizetype l = 0; l < plan.lines.size(); ++l)
        if (plan.lines[l].part == PenPart::Tail)
            shapes += lineMask(int(l), plan.lines[l], toPixels, css);
    // Once the pen has lifted, the whole ink as the still picture and the GIF's last frame show
    // it: a brush's outline reaches beyond the lines that uncover it.
    shapes +=
        cellMask(int(plan.cells.size()), QRectF(QPointF(0, 0), kCanvasPixels), plan.duration, css);
    const QByteArray w = QByteArray::number(kCanvasPixels.width());
    const QByteArray h = QByteArray::number(kCanvasPixels.height());
    const QByteArray defs = "<style>\n" + css + "</style>\n<mask id=\"" + kSvgInkMaskId +
                            "\" maskUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"" + w +
                            "\" height=\"" + h + "\">\n" + shapes + "</mask>\n";
    return AnimatedSvg{renderSvg(inputs, fonts, withBackground, defs), plan.duration};
}

} // namespace moqian
