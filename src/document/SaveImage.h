#pragma once

#include <QImage>
#include <QString>

namespace moqian {

// A name whose file part has no "." gains ".bmp" for the first file type offered and ".jpg" for
// any other; dots in folder names do not count.
QString completeExtension(const QString& path, int fileTypeIndex);

// The file format a saved name gets: JPEG for .jpg/.jpeg, PNG for .png, BMP for anything else.
QByteArray imageFormatFor(const QString& path);

struct SaveOutcome {
    bool ok = false;
    QString message; // what the user is told, success or failure
};

// Writes the picture completely under a temporary name beside the target and only then puts it in
// place, so a failed save never destroys an existing file.
SaveOutcome saveImageFile(const QImage& image, const QString& path);

} // namespace moqian
