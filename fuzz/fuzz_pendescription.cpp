// Pen files (pen.txt) as a style folder holds them: whatever the text, every value stays within
// the range the pen can write with.
#include "FuzzInput.h"
#include "catalog/PenDescription.h"

#include <cmath>

using namespace moqian;

namespace {

void requireWithin(double value, double low, double high) {
    fuzz::require(std::isfinite(value) && value >= low && value <= high);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PenDescription pen = parsePenDescription(QString::fromUtf8(fuzz::bytesOf(data, size)));
    requireWithin(pen.width, 0.005, 0.3);
    requireWithin(pen.nibAngle, -90, 90);
    requireWithin(pen.nibRatio, 0.1, 1);
    requireWithin(pen.hairline, 0.05, 1);
    requireWithin(pen.joinWithin, 0, 10);
    requireWithin(pen.joinBetween, 0, 10);
    requireWithin(pen.slant, -30, 45);
    requireWithin(pen.rise, -0.3, 0.3);
    requireWithin(pen.compress, 0.4, 1.5);
    requireWithin(pen.surnameScale, 0.5, 2);
    requireWithin(pen.smoothing, 0, 0.1);
    requireWithin(pen.jitter, 0, 0.1);
    requireWithin(pen.spacing, -0.3, 1);
    requireWithin(pen.tailScale, 0, 3);
    // The same text read twice is the same pen.
    fuzz::require(parsePenDescription(QString::fromUtf8(fuzz::bytesOf(data, size))) == pen);
    // A key's value is the text after its "=", so a description written back reads the same.
    QString written;
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, double>>{
             {"width", pen.width}, {"slant", pen.slant}, {"tail_scale", pen.tailScale}})
        written += QStringLiteral("%1 = %2\n").arg(QLatin1String(key)).arg(value, 0, 'g', 17);
    const PenDescription again = parsePenDescription(written);
    fuzz::require(again.width == pen.width && again.slant == pen.slant &&
                  again.tailScale == pen.tailScale);
    return 0;
}
