#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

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

// Why no job can go to the default printer, given the installed printers and whether one of them
// is the default; nothing when one is.
std::optional<PrintOutcome> defaultPrinterProblem(const QStringList& installed, bool hasDefault);

// The same on the system's default printer; having no printer at all is a failure, not a PDF.
PrintOutcome printOnDefaultPrinter(const QImage& image, QSizeF outerTwips);

// "错误号: " number, an empty line, "错误描述: " description.
QString printFailureText(const PrintOutcome& outcome);

} // namespace moqian
