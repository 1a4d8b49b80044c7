/*
 * Renders the signature once into a canvas with no background picture, keeps every shape that has
 * a non-empty extent, and unites their bounds into the sheet's ink box. For pen styles it also
 * maps the start of each stroke into canvas pixels, so the sheet stays entirely in canvas pixels.
 * Painting lays out a fixed A4 page, draws the guide rows, fits the large signature into the model
 * box with red stroke numbers, and fills each trace row with faded copies. Only the fitted
 * transform made at paint time turns canvas pixels into points.
 */
#include "render/practice/PracticeSheet.h"

#include "app/Units.h"
#include "render/RenderSignature.h"
#include "render/pen/PenRender.h"
#include "render/practice/StrokeNumbers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace moqian {

namespace {

// Page measures in points: six rows of 66 with gaps of 10, starting at 312, end at 758, which
// leaves the footer at the page height less 40 clear of them.
constexpr double kMargin = 42;
constexpr double kModelTop = 48;
constexpr double kModelHeight = 240;
// The large signature keeps this much room around it for the numbers.
constexpr double kModelInset = 14;
constexpr double kRowsTop = 312;
constexpr double kRowHeight = 66;
constexpr double kRowGap = 10;
constexpr int kTraceRows = 3;
constexpr int kGuideRows = 3;
constexpr double kRowPadding = 6;
constexpr double kCopyGap = 18;
constexpr double kBaselineAt = 0.72; // of a row's height, from its top
// Text sizes in painter units, which are points on the page.
constexpr int kNumberPixels = 8;
constexpr int kFooterPixels = 10;

const QColor kNumberColor{200, 30, 30};
const QColor kGuideColor{216, 216, 216};
const QColor kFooterColor{112, 112, 112};

// Copies to trace over keep only how dark each part is, faded to a light grey: white stays white,
// so a seal's cut-out characters still show on its grey ground.
QColor faded(const QColor& color) {
    // qGray gives the brightness, so black has a darkness of 255 and becomes 255 − 255 × 0.28 ≈
    // 184, while white keeps a darkness of 0 and stays 255; alpha is ignored.
    const double darkness = 255 - qGray(color.rgb());
    const int grey = int(std::lround(255 - darkness * 0.28));
    return QColor(grey, grey, grey);
}

// Canvas pixels to points: the ink fitted into the box, centred across it or at its left.
QTransform fitted(const QRectF& ink, const QRectF& box, bool centred) {
    // The smaller of the two ratios keeps the aspect ratio, so the ink fills the box along one
    // side only. For example, ink 200 × 50 in a box 483 × 212 gives min(2.415, 4.24) = 2.415, a
    // size of 483 × 120.75, centred vertically with (212 − 120.75) / 2 above it.
    const double scale = std::min(box.width() / ink.width(), box.height() / ink.height());
    const QSizeF size = ink.size() * scale;
    const double left = centred ? box.left() + (box.width() - size.width()) / 2 : box.left();
    // The steps apply from the last to the first: move the ink's top-left corner to the origin,
    // scale it, then move it to its place in the box.
    QTransform t;
    t.translate(left, box.top() + (box.height() - size.height()) / 2);
    t.scale(scale, scale);
    t.translate(-ink.left(), -ink.top());
    return t;
}

// A pixel size, not a point size, so glyphs measure in whatever units the painter uses.
QFont pixelFont(int pixels) {
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

void paintSignature(QPainter& painter, const PracticeSheet& sheet, const QTransform& place,
                    bool grey) {
    // Each shape is mapped separately and filled in its own colour, or in that colour's faded grey
    // for the copies.
    for (const PathCanvas::Shape& shape : sheet.signature)
        painter.fillPath(place.map(shape.path), grey ? faded(shape.color) : shape.color);
}

void paintNumbers(QPainter& painter, const PracticeSheet& sheet, const QTransform& place,
                  const QRectF& area) {
    // Labels are placed in page units: each start is first mapped through `place`, and each box is
    // the number's advance plus 2 wide and one line high. Entry i is labelled i + 1, the stroke's
    // place in writing order.
    const QFont font = pixelFont(kNumberPixels);
    const QFontMetricsF metrics(font);
    QList<QPointF> starts;
    QList<QSizeF> sizes;
    for (qsizetype i = 0; i < sheet.strokeStarts.size(); ++i) {
        starts << place.map(sheet.strokeStarts[i]);
        sizes << QSizeF(metrics.horizontalAdvance(QString::number(i + 1)) + 2, metrics.height());
    }
    // The whole model box, not the inset ink box, is the area, so labels can use the 14-point rim
    // around the signature.
    const QList<QRectF> boxes = placeNumberLabels(starts, sizes, area);
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        const QString number = QString::number(i + 1);
        QPainterPath glyphs;
        // Centres the digits across their box and puts the baseline one ascent below the box's
        // top.
        glyphs.addText(boxes[i].left() + (boxes[i].width() - metrics.horizontalAdvance(number)) / 2,
                       boxes[i].top() + metrics.ascent(), font, number);
        // A white rim keeps a number readable where it lies on the ink.
        painter.strokePath(glyphs,
                           QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Filling after the stroke covers the inner half of the white rim, so only a halo outside
        // the digits remains.
        painter.fillPath(glyphs, kNumberColor);
    }
}

void paintRow(QPainter& painter, const QRectF& row, bool baseline) {
    // A thin outline with no fill, so the rows never hide the signature painted over them.
    painter.setPen(QPen(kGuideColor, 0.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(row);
    if (baseline) {
        const double y = row.top() + row.height() * kBaselineAt;
        painter.drawLine(QPointF(row.left(), y), QPointF(row.right(), y));
    }
}

// As many copies as fit side by side in the row, each as tall as the row allows.
void paintCopies(QPainter& painter, const PracticeSheet& sheet, const QRectF& row) {
    // The copy's height is set by the padded row. For example, an inner box of 499.276 × 54 and
    // ink of 200 × 50 give a scale of min(2.496, 1.08) = 1.08 and a copy 216 wide, so (499.276 +
    // 18) / (216 + 18) ≈ 2.2 gives 2 copies.
    const QRectF inner = row.adjusted(kRowPadding, kRowPadding, -kRowPadding, -kRowPadding);
    const double scale =
        std::min(inner.width() / sheet.ink.width(), inner.height() / sheet.ink.height());
    const double width = sheet.ink.width() * scale;
    const int copies = std::max(1, int((inner.width() + kCopyGap) / (width + kCopyGap)));
    for (int k = 0; k < copies; ++k) {
        const QRectF box(inner.left() + k * (width + kCopyGap), inner.top(), width, inner.height());
        paintSignature(painter, sheet, fitted(sheet.ink, box, false), true);
    }
}

} // namespace

PracticeLayout practiceLayout() {
    // 595.276 − 84 = 511.276 points wide. The first three rows go to tracing and the next three to
    // guides, each 76 below the last.
    const double width = kPracticePagePoints.width() - 2 * kMargin;
    PracticeLayout layout;
    layout.model = QRectF(kMargin, kModelTop, width, kModelHeight);
    double top = kRowsTop;
    for (int k = 0; k < kTraceRows + kGuideRows; ++k, top += kRowHeight + kRowGap)
        (k < kTraceRows ? layout.traceRows : layout.guideRows)
            << QRectF(kMargin, top, width, kRowHeight);
    // A 16-point band 40 points above the page's bottom edge.
    layout.footer = QRectF(kMargin, kPracticePagePoints.height() - 40, width, 16);
    return layout;
}

PracticeSheet makePracticeSheet(const DrawingInputs& inputs, FontRegistry& fonts) {
    // Works on a copy with the background path cleared, so the picture is not rendered and cannot
    // widen the ink box.
    DrawingInputs in = inputs;
    in.backgroundPath.clear();
    PathCanvas canvas;
    renderSignature(in, canvas, fonts);
    PracticeSheet sheet;
    for (const PathCanvas::Shape& shape : canvas.shapes()) {
        // Shapes with an empty extent are dropped, so they neither paint nor take part in the ink
        // box; the first shape kept sets the ink box, and each later one is united into it.
        const QRectF extent = shape.path.boundingRect();
        if (extent.isEmpty())
            continue;
        sheet.signature << shape;
        sheet.ink = sheet.ink.isEmpty() ? extent : sheet.ink.united(extent);
    }
    // Numbers come only for pen styles that drew some ink and have pen geometry; otherwise
    // strokeStarts stays empty and no numbers are painted.
    const bool pen = in.style && in.style->kind == StyleKind::Pen;
    if (pen && !sheet.ink.isEmpty())
        if (const auto geometry = penGeometryFor(in, fonts)) {
            const LayoutFrame frame{canvas.sizeTwips(), in.at, in.defaultOffsetX,
                                    in.defaultOffsetY};
            // penPlacement comes first and the division by kTwipsPerPixel after it, which brings
            // the starts into the same canvas pixels as the shapes.
            const QTransform toPixels =
                penPlacement(*geometry, in, frame) *
                QTransform::fromScale(1 / kTwipsPerPixel, 1 / kTwipsPerPixel);
            for (const QPointF& start : strokeStarts(*geometry))
                sheet.strokeStarts << toPixels.map(start);
        }
    QStringList footer;
    const bool english = in.style && in.style->kind == StyleKind::English;
    // English styles, and names with no Chinese form, show the Latin name in the footer; a name
    // that is only blank is left out.
    const QString name = english || in.chineseName.isEmpty() ? in.latinName : in.chineseName;
    if (!name.trimmed().isEmpty())
        footer << name.trimmed();
    if (in.style)
        footer << in.style->name;
    footer << QStringLiteral("墨签练习帖");
    // For example, name, style and the fixed label become "A · B · 墨签练习帖".
    sheet.footer = footer.join(QStringLiteral(" · "));
    return sheet;
}

void paintPracticeSheet(QPainter& painter, const PracticeSheet& sheet) {
    const PracticeLayout layout = practiceLayout();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Rows go first, so the signature and its copies are painted over the guide lines.
    for (const QRectF& row : layout.traceRows)
        paintRow(painter, row, false);
    for (const QRectF& row : layout.guideRows)
        paintRow(painter, row, true);
    // With no ink, the page has only its rows and footer.
    if (!sheet.ink.isEmpty()) {
        // 14 points in from each side of the model box.
        const QRectF inkBox =
            layout.model.adjusted(kModelInset, kModelInset, -kModelInset, -kModelInset);
        const QTransform place = fitted(sheet.ink, inkBox, true);
        paintSignature(painter, sheet, place, false);
        paintNumbers(painter, sheet, place, layout.model);
        for (const QRectF& row : layout.traceRows)
            paintCopies(painter, sheet, row);
    }
    painter.setFont(pixelFont(kFooterPixels));
    painter.setPen(kFooterColor);
    // Centred both ways in the footer band.
    painter.drawText(layout.footer, Qt::AlignCenter, sheet.footer);
}

} // namespace moqian
