/*
 * The window's three save commands each ask a dialog for a path, write the file and hand the
 * outcome to reportSaved, which warns on failure or, on success, remembers the file and reports
 * it. Export first asks for its options and checks them before any path is asked for. The export
 * and practice-sheet dialogs get a callback that puts the right extension on what is typed, and
 * the path they return is given it again before writing. Every dialog starts in the remembered
 * save folder and offers the names being signed as the file name.
 */
#include "ui/MainWindow.h"

#include "app/Messages.h"
#include "desktop/SavePicture.h"
#include "document/PracticeSheetFile.h"
#include "document/SaveImage.h"
#include "document/SignatureDocument.h"
#include "ui/WindowServices.h"

// The window's ways of writing a file: the picture, an export and the practice sheet.
namespace moqian {

namespace {

// A practice sheet is always a PDF, whatever was typed.
QString withPdfExtension(const QString& typed) {
    // The test ignores case, so "签名.PDF" is kept as it is, while "签名" becomes "签名.pdf".
    return typed.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
               ? typed
               : typed + QStringLiteral(".pdf");
}

// The file name the save dialogs offer: the name being signed.
QString offeredName(const SignatureDocument& document) {
    return suggestedFileName(document.chineseName(), document.latinName());
}

} // namespace

void MainWindow::saveSignature() {
    const QStringList filters{QStringLiteral("png文件(*.png)"), QStringLiteral("bmp文件(*.bmp)"),
                              QStringLiteral("jpg文件(*.jpg)")};
    const QString path =
        browseFile(this, QStringLiteral("保存签名图片"), filters, m_saveFolder.startFolder(),
                   offeredName(*m_document), m_services.saveDialog);
    if (path.isEmpty())
        return;
    // The canvas's current image is written as it stands, not drawn again from the document's
    // inputs as export and the practice sheet do.
    const SaveOutcome outcome = savePicture(canvas().image(), path);
    reportSaved(outcome, path);
}

void MainWindow::exportPicture() {
    const Style* style = m_document->style();
    // An empty string lets the dialog offer animation; otherwise the text from needsPenStyle is
    // passed, which happens when there is no style or it is not a pen style.
    const QString animationUnavailable =
        style && style->kind == StyleKind::Pen
            ? QString()
            : needsPenStyle(QStringLiteral("动画"), m_document->catalog());
    const std::optional<ExportChoice> choice =
        m_services.exportDialog(this, loadExportChoice(), animationUnavailable);
    if (!choice)
        return;
    // The choice is remembered before it is checked, so a choice that exportProblem rejects still
    // comes back the next time the dialog opens.
    rememberExportChoice(*choice);
    if (const QString problem = exportProblem(*choice); !problem.isEmpty()) {
        m_messages.warning(problem);
        return;
    }
    // A GIF gets the gif filter, any vector format the svg filter, and every other format the png
    // filter.
    const QString filter = choice->format == ExportChoice::Format::Gif
                               ? QStringLiteral("gif文件(*.gif)")
                           : isVector(choice->format) ? QStringLiteral("svg文件(*.svg)")
                                                      : QStringLiteral("png文件(*.png)");
    const SaveDialogAnswer answer =
        m_services.saveDialog({this,
                               QStringLiteral("导出高清图片"),
                               {filter},
                               m_saveFolder.startFolder(),
                               [format = choice->format](const QString& typed, int) {
                                   // The dialog's callback fixes the typed name for the chosen
                                   // format; its second argument is ignored.
                                   return withExportExtension(typed, format);
                               },
                               offeredName(*m_document)});
    if (answer.path.isEmpty())
        return;
    // The extension is applied again to the answer, so the file written always carries the
    // format's extension.
    const QString path = withExportExtension(answer.path, choice->format);
    const SaveOutcome outcome =
        m_services.exporter(m_document->drawingInputs(), m_fonts, *choice, path);
    reportSaved(outcome, path);
}

void MainWindow::savePractice() {
    const SaveDialogAnswer answer =
        m_services.saveDialog({this,
                               QStringLiteral("保存练习帖"),
                               {QStringLiteral("pdf文件(*.pdf)")},
                               m_saveFolder.startFolder(),
                               [](const QString& typed, int) { return withPdfExtension(typed); },
                               offeredName(*m_document)});
    if (answer.path.isEmpty())
        return;
    const QString path = withPdfExtension(answer.path);
    const SaveOutcome outcome =
        saveOutcome(writePracticeSheet(m_document->drawingInputs(), m_fonts, path), path);
    reportSaved(outcome, path);
}

void MainWindow::reportSaved(const SaveOutcome& outcome, const QString& path) {
    if (!outcome.ok) {
        m_messages.warning(outcome.message);
        return;
    }
    // Only a successful save moves the folder the next dialog starts in.
    m_saveFolder.rememberSavedFile(path);
    m_messages.information(outcome.message);
}

} // namespace moqian
