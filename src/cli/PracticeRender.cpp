/*
 * Handles --practice: it checks that the output is a PDF without a transparent ground, then builds
 * the signature from the request and writes its practice sheet. Choices that do not apply give
 * usage status 2. Bad stroke data or a failed write give status 1.
 */
#include "cli/PracticeRender.h"

#include "catalog/Catalog.h"
#include "cli/OutputFile.h"
#include "cli/RenderCommand.h"
#include "cli/SingleRender.h"
#include "document/PracticeSheetFile.h"
#include "document/SignatureDocument.h"
#include "render/FontLibrary.h"

namespace moqian {

std::optional<QString> practiceOutputProblem(const QString& path, bool transparent) {
    // The extension is lower-cased first, so "sheet.PDF" is accepted.
    if (extensionOf(path) != QLatin1String("pdf"))
        return QStringLiteral("--practice writes a PDF: give a name ending in .pdf, not %1")
            .arg(path);
    if (transparent)
        return QStringLiteral("--practice writes a white page: leave out --transparent");
    return std::nullopt;
}

int renderPractice(const RenderRequest& request, const ProcessValues& values, FontLibrary& fonts,
                   QString& stderrText) {
    SignatureDocument document(scanCatalog(values.appDir), values);
    if (const std::optional<QString> problem = applyChoices(request, document)) {
        stderrText += *problem + u'\n';
        return kExitUsage;
    }
    if (const std::optional<QString> problem = strokesProblemOf(document.drawingInputs())) {
        stderrText += *problem + u'\n';
        return kExitFailed;
    }
    const WriteResult written =
        writePracticeSheet(document.drawingInputs(), fonts, request.practice);
    if (!written.ok()) {
        stderrText += cannotWrite(request.practice, written) + u'\n';
        return kExitFailed;
    }
    return kExitDone;
}

} // namespace moqian
