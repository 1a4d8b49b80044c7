/*
 * Prints a picture or a painted page, either on a given QPrinter or on the system's default
 * printer. onDefaultPrinter first rules out a missing printer. It then either lets Qt print
 * natively or, where CUPS is used, has the same drawing written to a temporary PDF and submits
 * that itself, so a refusal comes back as a PrintOutcome.
 */
#include "desktop/PrintSignature.h"

#include "desktop/CupsJob.h"

#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

namespace moqian {

PrintOutcome printImage(const QImage& image, QSizeF outerTwips, QPrinter& printer) {
    printer.setColorMode(QPrinter::Color);
    printer.setFullPage(false);
    printer.setCopyCount(1);
    printer.setDocName(QStringLiteral("墨签签名"));
    QPainter painter;
    // A printer that is not valid, or that will not start painting, counts as refused; nothing has
    // been sent yet.
    if (!printer.isValid() || !painter.begin(&printer))
        return {false, JobRefused, QStringLiteral("打印机拒绝了打印任务。")};
    // Twips are 1440 per inch. At 1200 dpi, a 2880 × 1440 twip size (2 × 1 inches) becomes 2400 ×
    // 1200 dots, placed at the printable area's top-left because full page is off.
    const double dotsPerTwip = printer.resolution() / 1440.0;
    const QRectF target(0, 0, outerTwips.width() * dotsPerTwip, outerTwips.height() * dotsPerTwip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    if (!painter.end())
        return {false, JobNotFinished, QStringLiteral("打印任务未能送到打印机。")};
    return {true, 0, {}};
}

PrintOutcome printPage(const PrintPage& page, QPrinter& printer) {
    printer.setColorMode(QPrinter::Color);
    printer.setFullPage(true);
    printer.setCopyCount(1);
    printer.setPageSize(page.size);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(page.title);
    QPainter painter;
    if (!printer.isValid() || !painter.begin(&printer))
        return {false, JobRefused, QStringLiteral("打印机拒绝了打印任务。")};
    // Points are 72 per inch, so at 600 dpi the painter scales by 8.33 and page.paint can draw in
    // points from the paper's corner.
    const double dotsPerPoint = printer.resolution() / 72.0;
    painter.scale(dotsPerPoint, dotsPerPoint);
    page.paint(painter);
    if (!painter.end())
        return {false, JobNotFinished, QStringLiteral("打印任务未能送到打印机。")};
    return {true, 0, {}};
}

std::optional<PrintOutcome> defaultPrinterProblem(const QStringList& installed, bool hasDefault) {
    // The empty list is checked first, so it is reported even when a default is claimed.
    if (installed.isEmpty())
        return PrintOutcome{false, NoPrinter, QStringLiteral("没有安装打印机，或打印服务未运行。")};
    if (!hasDefault)
        return PrintOutcome{false, NoPrinter,
                            QStringLiteral("没有默认打印机。请在系统的打印机设置中把一台打印机设为"
                                           "默认打印机，然后再打印。")};
    return std::nullopt;
}

namespace {

// One job on the system's default printer: `draw` puts it on the printer it is given, on paper of
// `paper` when one is asked for.
template <typename Draw>
PrintOutcome onDefaultPrinter(const std::optional<QPageSize>& paper, Draw draw) {
    // Without any printer Qt would quietly write a PDF file instead.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (const auto problem =
            defaultPrinterProblem(QPrinterInfo::availablePrinterNames(), !info.isNull()))
        return *problem;
    QPrinter printer(info, QPrinter::HighResolution);
    if (paper)
        printer.setPageSize(*paper);
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return {false, NoPrinter, QStringLiteral("没有可用的打印机。")};
    if (!printsThroughCups())
        return draw(printer);
    // The page is written as the PDF Qt would send, then submitted here, where the queue's answer
    // can be read: a queue that refuses the job is reported instead of losing the print.
    QTemporaryFile pdf(QDir::tempPath() + QStringLiteral("/moqian-print-XXXXXX.pdf"));
    // The temporary file is opened only to reserve a unique name, then closed so Qt can write the
    // PDF there. It is removed when pdf goes out of scope.
    if (!pdf.open())
        return {false, JobNotFinished, QStringLiteral("打印任务未能送到打印机。")};
    pdf.close();
    // The page size's key, such as A4, goes to CUPS as the media option; an empty key sends none.
    const QString media = printer.pageLayout().pageSize().key();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf.fileName());
    const PrintOutcome drawn = draw(printer);
    if (!drawn.ok)
        return drawn;
    // Submission happens only after the drawing has succeeded. An accepted job gives nothing back,
    // so the drawn outcome is returned.
    if (const auto refused =
            submitPdfToCups(info.printerName(), pdf.fileName(), printer.docName(), media))
        return *refused;
    return drawn;
}

} // namespace

PrintOutcome printOnDefaultPrinter(const QImage& image, QSizeF outerTwips) {
    return onDefaultPrinter(
        std::nullopt, [&](QPrinter& printer) { return printImage(image, outerTwips, printer); });
}

PrintOutcome printPageOnDefaultPrinter(const PrintPage& page) {
    return onDefaultPrinter(page.size, [&](QPrinter& printer) { return printPage(page, printer); });
}

QString printFailureText(const PrintOutcome& outcome) {
    return QStringLiteral("错误号: ") + QString::number(outcome.errorNumber) +
           QStringLiteral("\r\n\r\n错误描述: ") + outcome.description;
}

} // namespace moqian
