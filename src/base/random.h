#pragma once
// The ordinary seeded pseudo-random generator (bots, name picks, game fields).
// Owners hold their own instance so tests can seed it.
#include <chrono>
#include <cstdint>
#include <random>

#include "base/test_hooks.h"

namespace kb {

class Rng {
public:
    explicit Rng(uint64_t seed) : eng_(seed) {}
    // Seeded unpredictably (random_device mixed with the clock). A test build may fix the
    // seed of this and of FromClock (base/test_hooks.h).
    static Rng Unpredictable() {
        if (auto s = testhooks::nextSeed()) return Rng(*s);
        std::random_device rd;
        uint64_t s = (uint64_t(rd()) << 32) ^ rd() ^
                     uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        return Rng(s);
    }
    // Seeded from the wall clock in nanoseconds.
    static Rng FromClock() {
        if (auto s = testhooks::nextSeed()) return Rng(*s);
        return Rng(uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
    }
    // Uniform integer in [0, n); n must be positive (returns 0 otherwise).
    int64_t Intn(int64_t n) {
        if (n <= 0) return 0;
        return int64_t(std::uniform_int_distribution<uint64_t>(0, uint64_t(n) - 1)(eng_));
    }
    // Uniform double in [0, 1).
    double Float64() { return std::uniform_real_distribution<double>(0.0, 1.0)(eng_); }
    std::mt19937_64& engine() { return eng_; }

private:
    std::mt19937_64 eng_;
};

}  // namespace kb

namespace kb {
// The process-wide generator of bots and name picks, seeded unpredictably on first use.
inline Rng& sharedRng() {
    static Rng rng = Rng::Unpredictable();
    return rng;
}
}  // namespace kb
