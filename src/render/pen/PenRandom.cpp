#include "render/pen/PenRandom.h"

namespace moqian {

std::uint64_t PenRandom::seedOf(std::initializer_list<QString> parts) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const QString& part : parts) {
        for (const char byte : part.toUtf8()) {
            hash ^= std::uint8_t(byte);
            hash *= 1099511628211ull;
        }
        hash ^= 0x1f;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::uint64_t PenRandom::next() {
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double PenRandom::gaussian(double sigma) {
    // Four uniforms sum to mean 2, variance 1/3; drawn one by one, since the order of calls
    // within one expression is the compiler's to choose.
    double sum = unit();
    sum += unit();
    sum += unit();
    sum += unit();
    return (sum - 2.0) * 1.7320508075688772 * sigma;
}

} // namespace moqian
