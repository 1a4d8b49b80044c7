#pragma once

#include <QString>
#include <cstdint>

namespace moqian {

// The pen's own small generator (SplitMix64): the same numbers from the same seed with every
// compiler and library, which std:: distributions do not promise.
class PenRandom {
  public:
    explicit PenRandom(std::uint64_t seed) : m_state(seed) {}
    // A seed from texts: FNV-1a over their UTF-8 bytes, each followed by a separator.
    static std::uint64_t seedOf(std::initializer_list<QString> parts);

    std::uint64_t next();
    // Uniform in [0, 1), from the top 53 bits.
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double between(double low, double high) { return low + (high - low) * unit(); }
    // Roughly normal (mean 0, deviation `sigma`): the sum of four uniforms, no library maths.
    double gaussian(double sigma);
    int below(int n) { return int(next() % std::uint64_t(n)); }
    bool chance(double p) { return unit() < p; }

  private:
    std::uint64_t m_state;
};

} // namespace moqian
