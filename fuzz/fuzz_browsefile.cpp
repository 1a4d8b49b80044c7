// Completing the extension of a name typed in the save dialog.
#include "FuzzInput.h"
#include "document/SaveImage.h"

#include <QStringList>

using namespace moqian;

namespace {

// The types 保存签名 offers, by the extension each writes.
const QStringList kExtensions{QStringLiteral("png"), QStringLiteral("bmp"), QStringLiteral("jpg")};

bool endsWithKnownExtension(const QString& path) {
    for (const QString& extension : kExtensions)
        if (path.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString extension = kExtensions[size > 0 ? data[0] % kExtensions.size() : 0];
    const QString path = fuzz::utf16Of(fuzz::bytesOf(data, size).mid(1));
    const QString result = completeExtension(path, extension);
    if (path.isEmpty()) {
        fuzz::require(result.isEmpty());
        return 0;
    }
    // What was typed is kept, at most an extension is added, and a completed name stays as it is.
    fuzz::require(result.startsWith(path));
    fuzz::require(completeExtension(result, extension) == result);
    if (endsWithKnownExtension(path))
        fuzz::require(result == path);
    if (result != path) {
        fuzz::require(result.size() == path.size() + 4);
        fuzz::require(result.endsWith(QLatin1Char('.') + extension));
    }
    // The file part of the result always has an extension.
    fuzz::require(result.mid(result.lastIndexOf(QLatin1Char('/')) + 1).contains(QLatin1Char('.')));
    return 0;
}
