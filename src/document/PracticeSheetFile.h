#pragma once

#include "document/PictureWriter.h"
#include "render/DrawingInputs.h"

#include <QString>

namespace moqian {

class FontRegistry;

// Writes the signature's practice sheet as a one-page A4 PDF under a temporary name beside the
// target, put in place only once every byte went out, as pictures are written.
WriteResult writePracticeSheet(const DrawingInputs& inputs, FontRegistry& fonts,
                               const QString& path);

} // namespace moqian
