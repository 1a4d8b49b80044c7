#pragma once

#include "document/PictureWriter.h"

#include <QString>

namespace moqian {

// A name whose file part has no "." gains the given extension (without its dot); dots in folder
// names do not count.
QString completeExtension(const QString& path, const QString& extension);

// The file format the window's save gives a name: JPEG for .jpg/.jpeg, PNG for .png, BMP for
// anything else.
PictureFormat savedFormatFor(const QString& path);

} // namespace moqian
