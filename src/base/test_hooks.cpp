/*
 * Reads each test setting from the environment once, on the first call, so a later change of the
 * variable has no effect; a setting that does not parse counts as unset.
 */
#include "base/test_hooks.h"

#ifdef KB_TEST_HOOKS
#include <cstdlib>
#include <string>
#endif

namespace kb::testhooks {

#ifdef KB_TEST_HOOKS

namespace {

std::optional<uint64_t> envNumber(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    try {
        size_t used = 0;
        uint64_t n = std::stoull(v, &used, 10);
        // stoull stops at the first character it cannot use: "12ms" leaves used at 2 and is
        // refused, not read as 12.
        if (v[used] != '\0') return std::nullopt;
        return n;
    } catch (...) {
        return std::nullopt;
    }
}

uint64_t splitmix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

}  // namespace

std::optional<uint64_t> nextSeed() {
    static const std::optional<uint64_t> base = envNumber("KB_TEST_SEED");
    static uint64_t made = 0;
    if (!base) return std::nullopt;
    // Seeds depend on the order of calls, so reproducing a run needs its random sources made in
    // the same order.
    return splitmix(*base ^ splitmix(made++));
}

std::optional<std::chrono::milliseconds> botDelay() {
    static const std::optional<uint64_t> ms = envNumber("KB_TEST_BOT_DELAY_MS");
    if (!ms) return std::nullopt;
    return std::chrono::milliseconds(int64_t(*ms));
}

#else

std::optional<uint64_t> nextSeed() { return std::nullopt; }
std::optional<std::chrono::milliseconds> botDelay() { return std::nullopt; }

#endif

}  // namespace kb::testhooks
