#include "desktop/BrowseFile.h"

#include "document/SaveImage.h"

#include <QFileDialog>

namespace moqian {

SaveDialogAnswer runSaveDialog(const SaveDialogRequest& request) {
    QFileDialog dialog(request.owner, request.title);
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
    return {dialog.selectedFiles().first(),
            int(request.filters.indexOf(dialog.selectedNameFilter())) + 1};
}

QString browseFile(QWidget* owner, const QString& title, const QStringList& filters,
                   const QString& folder, const SaveDialog& dialog) {
    const SaveDialogAnswer answer = dialog({owner, title, filters, folder});
    return completeExtension(answer.path, answer.filterIndex);
}

} // namespace moqian
