/*
 * Draws the --gallery sheet: the request's name in every catalog style, four to a row, each
 * picture above a strip that names its style. For each style, a fresh document takes the request's
 * choices with the style swapped in. It is rendered at the request's scale and painted into its
 * cell. Missing font files and bad stroke data do not stop the sheet; they are reported on stderr.
 * Stroke problems make the run fail only after the sheet is written.
 */
#include "cli/GallerySheet.h"

#include "app/ProcessValues.h"
#include "catalog/Catalog.h"
#include "cli/OutputFile.h"
#include "cli/RenderCommand.h"
#include "cli/SingleRender.h"
#include "document/SignatureDocument.h"
#include "render/FontLibrary.h"
#include "render/Picture.h"

#include <QFileInfo>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace moqian {

namespace {

constexpr int kColumns = 4;
constexpr int kLabelPixels = 30; // the strip under each picture that names its style

// Lists the style's font files that are not regular files on disk.
QStringList missingFiles(const Style& style) {
    QStringList missing;
    for (const QString& file : style.files)
        if (!QFileInfo(file).isFile())
            missing << file;
    return missing;
}

} // namespace

int renderGallery(const RenderRequest& request, const ProcessValues& values, FontLibrary& fonts,
                  QString& stderrText) {
    const Catalog catalog = scanCatalog(values.appDir);
    const int count = int(catalog.styles.size());
    if (count == 0) {
        stderrText += QStringLiteral("no styles to show\n");
        return kExitFailed;
    }
    const PictureOptions options{request.scale, request.transparent};
    const QSize cell = pictureSize(options);
    // The label strip grows with the scale: 30 pixels at scale 1, 60 at scale 2.
    const int label = int(std::lround(kLabelPixels * request.scale));
    const int rows = (count + kColumns - 1) / kColumns;
    // By the help text a cell is 388 x 261 at scale 1, so 10 styles make 3 rows and a 1552 x 873
    // sheet. With fewer than four styles, the sheet narrows to their count.
    const QSize sheetSize(cell.width() * std::min(count, kColumns), (cell.height() + label) * rows);
    // The product is taken in 64 bits, so a large scale cannot overflow int before the comparison.
    if (qint64(sheetSize.width()) * sheetSize.height() > kMaxPicturePixels) {
        stderrText += QStringLiteral("the sheet of %1 styles would be %2 × %3 pixels, beyond a "
                                     "hundred million; ask for a smaller --scale\n")
                          .arg(count)
                          .arg(sheetSize.width())
                          .arg(sheetSize.height());
        return kExitUsage;
    }
    QImage sheet(sheetSize, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(request.transparent ? Qt::transparent : Qt::white);
    QPainter painter(&sheet);
    QFont labelFont(QStringLiteral("WenQuanYi Micro Hei"));
    // The label is at least 8 pixels, so a small scale still leaves it readable: 15 at scale 1, 8
    // at scale 0.25.
    labelFont.setPixelSize(std::max(8, int(std::lround(15 * request.scale))));
    painter.setFont(labelFont);
    // Pen styles without sound stroke data are shown in their own face, and the sheet fails.
    QString strokesProblem;
    for (int i = 0; i < count; ++i) {
        SignatureDocument document(catalog, values);
        // The request is copied so that only the style differs between cells. A choice that fails
        // for any style stops the whole sheet as a usage error.
        RenderRequest choices = request;
        choices.style = catalog.styles[i].name;
        if (const std::optional<QString> problem = applyChoices(choices, document)) {
            stderrText += *problem + u'\n';
            return kExitUsage;
        }
        if (const auto problem = strokesProblemOf(document.drawingInputs()))
            strokesProblem = *problem;
        const QPoint at((i % kColumns) * cell.width(), (i / kColumns) * (cell.height() + label));
        painter.drawImage(at, renderPicture(document.drawingInputs(), fonts, options));
        const QRect strip(at.x(), at.y() + cell.height(), cell.width(), label);
        painter.setPen(QColor(0x44, 0x44, 0x44));
        // A style without its fonts is still shown, drawn in a substitute, and says so.
        const QStringList missing = missingFiles(catalog.styles[i]);
        painter.drawText(strip, Qt::AlignCenter,
                         catalog.styles[i].name +
                             (missing.isEmpty() ? QString() : QStringLiteral("（字体缺失）")));
        if (!missing.isEmpty())
            stderrText += QStringLiteral("%1: font file missing: %2\n")
                              .arg(catalog.styles[i].name, missing.join(QStringLiteral(", ")));
        painter.setPen(QColor(0xcc, 0xcc, 0xcc));
        // The -1 adjustment keeps the right and bottom edges of the frame inside the cell.
        painter.drawRect(
            QRect(at, QSize(cell.width(), cell.height() + label)).adjusted(0, 0, -1, -1));
    }
    painter.end();
    // Without a known picture extension the sheet is written as PNG; SVG was already refused for
    // galleries.
    const WriteResult written = writePicture(
        sheet, request.gallery, pictureFormatFor(request.gallery).value_or(PictureFormat::Png));
    if (!written.ok()) {
        stderrText += cannotWrite(request.gallery, written) + u'\n';
        return kExitFailed;
    }
    if (!strokesProblem.isEmpty()) {
        stderrText += strokesProblem + u'\n';
        return kExitFailed;
    }
    return kExitDone;
}

} // namespace moqian
