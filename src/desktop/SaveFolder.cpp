/*
 * Keeps the folder of the last saved file in a per-user INI settings store and offers it as the
 * save dialog's starting folder. If that folder no longer exists, it falls back to the writable
 * pictures location, and then to the home directory.
 */
#include "desktop/SaveFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace moqian {

namespace {

const QString kKey = QStringLiteral("save/lastFolder");

QSettings settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("moqian"),
                     QStringLiteral("moqian"));
}

} // namespace

QString SaveFolder::startFolder() const {
    const QString remembered = settings().value(kKey).toString();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}

void SaveFolder::rememberSavedFile(const QString& path) {
    // Only the folder part is stored, made absolute, so a later startFolder gets a directory
    // rather than the file's own name.
    settings().setValue(kKey, QFileInfo(path).absolutePath());
}

} // namespace moqian
