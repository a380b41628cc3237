#pragma once
// Settings that only a test build reads (CMake option KB_TEST_HOOKS): a fixed seed for every
// random source and a shorter bot pacing, so end-to-end tests reach what they check at once.
// In any other build these return nothing and the program reads no such setting.
#include <chrono>
#include <cstdint>
#include <optional>

namespace kb::testhooks {

// A seed for the next random source made, derived from KB_TEST_SEED and a count of the
// sources made so far (so two sources never share a stream); empty when not set.
std::optional<uint64_t> nextSeed();
// The bot pacing from KB_TEST_BOT_DELAY_MS; empty when not set.
std::optional<std::chrono::milliseconds> botDelay();

}  // namespace kb::testhooks
