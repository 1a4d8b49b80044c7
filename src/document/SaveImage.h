#pragma once

#include "document/PictureWriter.h"

#include <QString>

namespace moqian {

// A name whose file part has no "." gains ".bmp" for the first file type offered and ".jpg" for
// any other; dots in folder names do not count.
QString completeExtension(const QString& path, int fileTypeIndex);

// The file format the window's save gives a name: JPEG for .jpg/.jpeg, PNG for .png, BMP for
// anything else.
PictureFormat savedFormatFor(const QString& path);

} // namespace moqian
