#pragma once

#include "document/PictureWriter.h"

#include <QImage>
#include <QString>

namespace moqian {

struct SaveOutcome {
    bool ok = false;
    QString message; // what the user is told, success or failure
};

// Why a write failed, as the window tells it: the common causes in its own words, any other in
// the system's.
QString writeFailureReason(const WriteResult& result);

// The window's save: the picture written as its name says (BMP when it names no picture type),
// and the sentence that tells how it went.
SaveOutcome savePicture(const QImage& image, const QString& path);

// The sentence for a written picture file, success or failure.
SaveOutcome saveOutcome(const WriteResult& result, const QString& path);

} // namespace moqian
