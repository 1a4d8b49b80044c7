/*
 * Turns the signature into an SVG document. The signature is drawn on a path canvas that records
 * each filled shape as a path, and each path becomes an SVG path element in the canvas's pixel
 * units. Under the paths go an optional white ground and an embedded background picture. A given
 * mask is inserted ahead of the ink, which is wrapped in a group that uses it.
 */
#include "render/SvgPicture.h"

#include "app/Units.h"
#include "render/PathCanvas.h"
#include "render/RenderSignature.h"

#include <QBuffer>
#include <QImageReader>

namespace moqian {

QByteArray svgNumber(double value) {
    // Three fixed decimals, then trailing zeros and a bare point are dropped: 2.500 becomes 2.5,
    // 3.000 becomes 3, and -0.0004 gives -0.000, then -0, written as 0.
    QByteArray text = QByteArray::number(value, 'f', 3);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

namespace {

QByteArray pathData(const QPainterPath& path) {
    QByteArray d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // Each move after the first closes the previous subpath, and the final Z closes the last,
        // so every subpath is written closed.
        if (e.isMoveTo())
            d += (d.isEmpty() ? "M" : "ZM");
        else if (e.isLineTo())
            d += 'L';
        else if (e.isCurveTo()) {
            // A curve element is followed by two data elements, its second control point and its
            // end point; these are written here and skipped by the loop.
            const QPainterPath::Element c1 = path.elementAt(i + 1);
            const QPainterPath::Element c2 = path.elementAt(i + 2);
            d += 'C' + svgNumber(e.x) + ' ' + svgNumber(e.y) + ' ' + svgNumber(c1.x) + ' ' +
                 svgNumber(c1.y) + ' ' + svgNumber(c2.x) + ' ' + svgNumber(c2.y);
            i += 2;
            continue;
        }
        d += svgNumber(e.x) + ' ' + svgNumber(e.y);
    }
    return d.isEmpty() ? d : d + 'Z';
}

// The picture as the canvas shows it: pixel for pixel from the top-left, whatever its file says.
QByteArray pictureElement(const QString& path) {
    QImageReader reader(path);
    reader.setAutoTransform(false);
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return "<image x=\"0\" y=\"0\" width=\"" + QByteArray::number(picture.width()) +
           "\" height=\"" + QByteArray::number(picture.height()) +
           "\" preserveAspectRatio=\"none\" href=\"data:image/png;base64," + png.toBase64() +
           "\"/>\n";
}

} // namespace

QByteArray renderSvg(const DrawingInputs& inputs, FontRegistry& fonts, bool withBackground,
                     const QByteArray& inkMask) {
    PathCanvas canvas;
    // The returned handle is not needed; only the shapes and background path the canvas recorded
    // are used.
    renderSignature(inputs, canvas, fonts);
    const QByteArray w = QByteArray::number(kCanvasPixels.width());
    const QByteArray h = QByteArray::number(kCanvasPixels.height());
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                     w + "px\" height=\"" + h + "px\" viewBox=\"0 0 " + w + ' ' + h + "\">\n";
    if (withBackground) {
        svg += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
        // With no background chosen, the white ground alone lies under the ink.
        if (!canvas.backgroundPath().isEmpty())
            svg += pictureElement(canvas.backgroundPath());
    }
    if (!inkMask.isEmpty())
        svg += inkMask + "<g mask=\"url(#" + kSvgInkMaskId + ")\">\n";
    for (const PathCanvas::Shape& shape : canvas.shapes()) {
        const QByteArray d = pathData(shape.path);
        if (d.isEmpty())
            continue;
        // The colour goes as #rrggbb, and any translucency as a separate fill-opacity, since the
        // hex form carries no alpha.
        svg += "<path fill=\"" + shape.color.name(QColor::HexRgb).toLatin1() + '"';
        if (shape.color.alpha() < 255)
            svg += " fill-opacity=\"" + svgNumber(shape.color.alphaF()) + '"';
        svg += shape.path.fillRule() == Qt::WindingFill ? " fill-rule=\"nonzero\""
                                                        : " fill-rule=\"evenodd\"";
        svg += " d=\"" + d + "\"/>\n";
    }
    if (!inkMask.isEmpty())
        svg += "</g>\n";
    return svg + "</svg>\n";
}

} // namespace moqian
