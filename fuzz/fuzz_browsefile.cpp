// Completing the extension of a name typed in the save dialog.
#include "FuzzInput.h"
#include "document/SaveImage.h"

using namespace moqian;

namespace {

bool endsWithKnownExtension(const QString& path) {
    return path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int filter = size > 0 ? int(int8_t(data[0])) : 1;
    const QString path = fuzz::utf16Of(fuzz::bytesOf(data, size).mid(1));
    const QString result = completeExtension(path, filter);
    if (path.isEmpty()) {
        fuzz::require(result.isEmpty());
        return 0;
    }
    // What was typed is kept, at most an extension is added, and a completed name stays as it is.
    fuzz::require(result.startsWith(path));
    fuzz::require(completeExtension(result, filter) == result);
    if (endsWithKnownExtension(path))
        fuzz::require(result == path);
    if (result != path) {
        fuzz::require(result.size() == path.size() + 4);
        fuzz::require(result.endsWith(filter == 1 ? QLatin1String(".bmp") : QLatin1String(".jpg")));
    }
    // The file part of the result always has an extension.
    fuzz::require(result.mid(result.lastIndexOf(QLatin1Char('/')) + 1).contains(QLatin1Char('.')));
    return 0;
}
