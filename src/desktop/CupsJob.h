#pragma once

#include "desktop/PrintSignature.h"

#include <QString>
#include <optional>

namespace moqian {

// Hands a finished PDF to a CUPS queue and reads back whether the queue took it. Qt's own CUPS
// engine drops that answer, so a queue that refuses jobs would lose the print without a word.
// Nothing when the job was accepted; where CUPS is not used, always nothing.
std::optional<PrintOutcome> submitPdfToCups(const QString& printer, const QString& pdfPath,
                                            const QString& title, const QString& media);

// Whether prints go through CUPS here (its library can be loaded), so that the program submits
// them itself.
bool printsThroughCups();

} // namespace moqian
