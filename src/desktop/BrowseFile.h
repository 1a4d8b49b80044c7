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
    QStringList filters; // e.g. "png文件(*.png)"; the first is selected at opening
    QString folder;      // where the dialog opens
    // The file a typed name and the 1-based chosen filter will write: the overwrite question is
    // asked for that file, whatever was typed.
    std::function<QString(const QString& typed, int filterIndex)> finalPath;
    // The file name offered, without its extension (e.g. 张三丰): the dialog shows it with the
    // chosen type's, 张三丰.png, and the extension follows the type.
    QString name;
};

// What the user answered: the path as typed (empty on cancel) and the 1-based chosen filter.
struct SaveDialogAnswer {
    QString path;
    int filterIndex = 1;
};

// Shows the dialog; tests put their own answer in its place.
using SaveDialog = std::function<SaveDialogAnswer(const SaveDialogRequest&)>;

// The platform's save dialog: opening in the requested folder on the offered name, its name part
// selected so that typing replaces it; the overwrite question for the file that will be written,
// where "no" returns to the dialog.
SaveDialogAnswer runSaveDialog(const SaveDialogRequest& request);

// The extension a filter such as "png文件(*.png)" writes, without the dot: "png".
QString filterExtension(const QString& filter);

// The name a save dialog offers for a signature: the Chinese name, else the Latin one, else 签名;
// without the characters a file name cannot hold, at most 40 characters.
QString suggestedFileName(const QString& chineseName, const QString& latinName);

// The chosen full path, completed with the chosen filter's extension when it names none; empty
// when nothing was chosen.
QString browseFile(QWidget* owner, const QString& title, const QStringList& filters,
                   const QString& folder, const QString& name,
                   const SaveDialog& dialog = runSaveDialog);

} // namespace moqian
