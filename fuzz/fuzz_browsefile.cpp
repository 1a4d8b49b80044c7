// Completing the extension of a name typed in the save dialog.
#include "FuzzInput.h"
#include "output/BrowseFile.h"

using namespace moqian;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int filter = size > 0 ? int(int8_t(data[0])) : 1;
    const QString path = fuzz::utf16Of(fuzz::bytesOf(data, size).mid(1));
    const QString result = completeExtension(path, filter);
    if (path.isEmpty()) {
        fuzz::require(result.isEmpty());
        return 0;
    }
    fuzz::require(result.startsWith(path));
    const QString tail = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (tail.contains(QLatin1Char('.')))
        fuzz::require(result == path);
    else
        fuzz::require(result == path + (filter == 1 ? ".bmp" : ".jpg"));
    return 0;
}
