#include "app/Rounding.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace moqian {

qint32 roundHalfEven(double value) {
    if (std::isnan(value))
        return 0;
    const int previousMode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    double rounded = std::nearbyint(value);
    std::fesetround(previousMode);
    // Clamp so that a wild measurement never overflows the 32-bit coordinate.
    constexpr double lo = std::numeric_limits<qint32>::min();
    constexpr double hi = std::numeric_limits<qint32>::max();
    if (rounded < lo)
        rounded = lo;
    if (rounded > hi)
        rounded = hi;
    return static_cast<qint32>(rounded);
}

} // namespace moqian
