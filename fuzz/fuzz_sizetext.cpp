// Size texts typed into the size box.
#include "FuzzInput.h"
#include "app/SizeText.h"
#include "catalog/StyleRules.h"

#include <cmath>

using namespace moqian;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = fuzz::utf16Of(fuzz::bytesOf(data, size));
    if (const auto points = parseFontSize(text))
        fuzz::require(*points >= 1.0 && *points <= kMaxFontSize);
    fuzz::require(std::isfinite(leadingNumber(text)));
    for (int cap : {48, 72}) {
        const QString capped = cappedSizeText(text, cap);
        fuzz::require(capped == text || capped == QString::number(cap));
        // A text that draws at a size never draws above the cap once capped.
        if (const auto points = parseFontSize(capped))
            fuzz::require(*points <= cap);
    }
    return 0;
}
