#include "document/PracticeSheetFile.h"

#include "render/PracticeSheet.h"

namespace moqian {

WriteResult writePracticeSheet(const DrawingInputs& inputs, FontRegistry& fonts,
                               const QString& path) {
    const QByteArray pdf = practiceSheetPdf(makePracticeSheet(inputs, fonts));
    if (pdf.isEmpty())
        return {WriteFailure::Other, {}};
    return writeFileBytes(pdf, path);
}

} // namespace moqian
