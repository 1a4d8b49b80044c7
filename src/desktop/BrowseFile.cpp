#include "desktop/BrowseFile.h"

#include "document/SaveImage.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>

namespace moqian {

namespace {

constexpr qsizetype kMaxSuggestedLength = 40;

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
    void showEvent(QShowEvent* event) override {
        QFileDialog::showEvent(event);
        // The name part selected, as typing a new name keeps the chosen type.
        if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            edit && !m_request.name.isEmpty() && edit->text().startsWith(m_request.name))
            edit->setSelection(0, int(m_request.name.size()));
    }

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
    // Qt's own dialog speaks the program's language on every desktop, and changes the offered
    // name's extension with the chosen type.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!request.name.isEmpty()) {
        const QString extension = filterExtension(request.filters.value(0));
        dialog.selectFile(extension.isEmpty() ? request.name
                                              : request.name + QLatin1Char('.') + extension);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().first(), dialog.filterIndex()};
}

QString filterExtension(const QString& filter) {
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^ )]+)"));
    return pattern.match(filter).captured(1);
}

QString suggestedFileName(const QString& chineseName, const QString& latinName) {
    static const QRegularExpression unfit(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f\\x7f]"));
    for (const QString& name : {chineseName, latinName}) {
        QString fit = QString(name).remove(unfit).simplified();
        if (fit.size() > kMaxSuggestedLength)
            fit.truncate(fit.at(kMaxSuggestedLength - 1).isHighSurrogate() ? kMaxSuggestedLength - 1
                                                                           : kMaxSuggestedLength);
        // Windows drops a name's trailing dots and spaces; a leading dot hides a file elsewhere.
        const auto loose = [](QChar c) { return c == QLatin1Char('.') || c.isSpace(); };
        while (!fit.isEmpty() && loose(fit.back()))
            fit.chop(1);
        while (!fit.isEmpty() && loose(fit.front()))
            fit.remove(0, 1);
        if (!fit.isEmpty())
            return fit;
    }
    return QStringLiteral("签名");
}

QString browseFile(QWidget* owner, const QString& title, const QStringList& filters,
                   const QString& folder, const QString& name, const SaveDialog& dialog) {
    const auto finalPath = [filters](const QString& typed, int filterIndex) {
        return completeExtension(typed, filterExtension(filters.value(filterIndex - 1)));
    };
    const SaveDialogAnswer answer = dialog({owner, title, filters, folder, finalPath, name});
    return finalPath(answer.path, answer.filterIndex);
}

} // namespace moqian
