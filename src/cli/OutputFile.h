#pragma once

#include "document/PictureWriter.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace moqian {

// The file types the renderer writes, by extension.
QStringList supportedExtensions();
// Those that keep transparency.
bool keepsTransparency(const QString& extension);
bool isSvg(const QString& extension);

// The lower-case extension of a file name.
QString extensionOf(const QString& path);

// Why a file of this name cannot be written as asked (its extension unknown, or transparency
// asked of a format without it); nothing when it can.
std::optional<QString> outputProblem(const QString& path, bool transparent,
                                     bool vectorAllowed = true);

// Why a write failed, in the renderer's words.
QString writeFailureText(const WriteResult& result);
// "cannot write FILE: why".
QString cannotWrite(const QString& path, const WriteResult& result);

} // namespace moqian
