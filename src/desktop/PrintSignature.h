#pragma once

#include <QImage>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QPainter;
class QPrinter;

namespace moqian {

struct PrintOutcome {
    bool ok = false;
    int errorNumber = 0;
    QString description;
};

// Error numbers shown in the failure message.
enum PrintError { NoPrinter = 1, JobRefused = 2, JobNotFinished = 3 };

// Prints the picture as one page on the given printer: at the top-left of the printable area,
// scaled to the outer size in twips, in colour.
PrintOutcome printImage(const QImage& image, QSizeF outerTwips, QPrinter& printer);

// A page drawn for the printer rather than a picture: `paint` draws in points from the paper's
// top-left, on paper of the given size.
struct PrintPage {
    std::function<void(QPainter&)> paint;
    QPageSize size{QPageSize::A4};
    QString title;
};

// Prints the page as one sheet of its paper size, the whole paper in the painter's reach.
PrintOutcome printPage(const PrintPage& page, QPrinter& printer);

// Why no job can go to the default printer, given the installed printers and whether one of them
// is the default; nothing when one is.
std::optional<PrintOutcome> defaultPrinterProblem(const QStringList& installed, bool hasDefault);

// The same on the system's default printer; having no printer at all is a failure, not a PDF.
PrintOutcome printOnDefaultPrinter(const QImage& image, QSizeF outerTwips);
PrintOutcome printPageOnDefaultPrinter(const PrintPage& page);

// "错误号: " number, an empty line, "错误描述: " description.
QString printFailureText(const PrintOutcome& outcome);

} // namespace moqian
