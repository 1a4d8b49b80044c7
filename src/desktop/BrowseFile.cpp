#include "desktop/BrowseFile.h"

#include "document/SaveImage.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace moqian {

namespace {

// Asks before replacing the file that will really be written, not the name as typed: "sig" with
// the BMP type writes sig.bmp.
class SaveFileDialog final : public QFileDialog {
  public:
    explicit SaveFileDialog(const SaveDialogRequest& request)
        : QFileDialog(request.owner, request.title), m_request(request) {
        setOption(QFileDialog::DontConfirmOverwrite);
    }

    int filterIndex() const { return int(m_request.filters.indexOf(selectedNameFilter())) + 1; }

  protected:
    void accept() override {
        const QStringList files = selectedFiles();
        if (files.size() == 1 && m_request.finalPath) {
            const QString path = m_request.finalPath(files.first(), filterIndex());
            const QFileInfo info(path);
            if (info.exists() && !info.isDir() && !confirmReplace(info.fileName()))
                return;
        }
        QFileDialog::accept();
    }

  private:
    bool confirmReplace(const QString& fileName) {
        // Qt's own question, in the language its translation gives the rest of the dialog.
        const QString question = QCoreApplication::translate(
            "QFileDialog", "%1 already exists.\nDo you want to replace it?");
        return QMessageBox::warning(this, windowTitle(), question.arg(fileName),
                                    QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::No) == QMessageBox::Yes;
    }

    const SaveDialogRequest& m_request;
};

} // namespace

SaveDialogAnswer runSaveDialog(const SaveDialogRequest& request) {
    SaveFileDialog dialog(request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(request.filters);
    dialog.selectNameFilter(request.filters.value(0));
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    // Qt's own dialog speaks the program's language on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().first(), dialog.filterIndex()};
}

QString browseFile(QWidget* owner, const QString& title, const QStringList& filters,
                   const QString& folder, const SaveDialog& dialog) {
    const SaveDialogAnswer answer = dialog({owner, title, filters, folder, completeExtension});
    return completeExtension(answer.path, answer.filterIndex);
}

} // namespace moqian
