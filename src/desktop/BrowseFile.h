#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace moqian {

// What the save dialog is asked to show.
struct SaveDialogRequest {
    QWidget* owner = nullptr;
    QString title;
    QStringList filters; // e.g. "bmp文件(*.bmp)"; the first is selected at opening
    QString folder;      // where the dialog opens
    // The file a typed name and the 1-based chosen filter will write: the overwrite question is
    // asked for that file, whatever was typed.
    std::function<QString(const QString& typed, int filterIndex)> finalPath;
};

// What the user answered: the path as typed (empty on cancel) and the 1-based chosen filter.
struct SaveDialogAnswer {
    QString path;
    int filterIndex = 1;
};

// Shows the dialog; tests put their own answer in its place.
using SaveDialog = std::function<SaveDialogAnswer(const SaveDialogRequest&)>;

// The platform's save dialog: empty name, opening in the requested folder, the overwrite question
// for the file that will be written; "no" returns to the dialog.
SaveDialogAnswer runSaveDialog(const SaveDialogRequest& request);

// The chosen full path, completed with an extension; empty when nothing was chosen.
QString browseFile(QWidget* owner, const QString& title, const QStringList& filters,
                   const QString& folder, const SaveDialog& dialog = runSaveDialog);

} // namespace moqian
