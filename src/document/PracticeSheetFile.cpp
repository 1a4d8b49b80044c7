/*
 * Builds the practice sheet from the drawing inputs, paints it into a one-page A4 PDF held in
 * memory, then hands the bytes to writeFileBytes, which puts the file in place only once every
 * byte went out. Any failure while making the PDF gives an empty array, reported as
 * WriteFailure::Other with no system text.
 */
#include "document/PracticeSheetFile.h"

#include "render/practice/PracticeSheet.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace moqian {

namespace {

// The sheet as a one-page A4 PDF, in outlines and vector text; empty when it could not be made.
QByteArray practiceSheetPdf(const PracticeSheet& sheet) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    QPdfWriter writer(&buffer);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setTitle(QStringLiteral("墨签练习帖"));
    writer.setCreator(QStringLiteral("墨签"));
    QPainter painter;
    if (!painter.begin(&writer))
        return {};
    // The writer's resolution is in dots an inch, so scaling by it over 72 lets the sheet be
    // painted in points; at 1200 dots an inch one point spans about 16.7 dots.
    const double dotsPerPoint = writer.resolution() / 72.0;
    painter.scale(dotsPerPoint, dotsPerPoint);
    paintPracticeSheet(painter, sheet);
    if (!painter.end())
        return {};
    buffer.close();
    return pdf;
}

} // namespace

WriteResult writePracticeSheet(const DrawingInputs& inputs, FontRegistry& fonts,
                               const QString& path) {
    const QByteArray pdf = practiceSheetPdf(makePracticeSheet(inputs, fonts));
    if (pdf.isEmpty())
        return {WriteFailure::Other, {}};
    return writeFileBytes(pdf, path);
}

} // namespace moqian
