// The noisy discard's 15 in 100, replayed draw by draw.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "vesk/bot_heuristics.h"

namespace kb {
namespace {

TEST(VeskBotTables, NoisyDiscardTakesTheSecondBestOnFifteenInAHundred) {
    int seconds = 0;
    for (uint64_t seed = 0; seed < 1000; ++seed) {
        Rng rng(seed);
        Rng replay = rng;
        const bool second = replay.Intn(100) < 15;
        // 2♣ is dead (potential 0); the kings pair up (potential 1 each).
        EXPECT_EQ(chooseDiscardWithNoise(test::H("Kh Ks 2c"), rng).String(), second ? "K♠" : "2♣") << seed;
        seconds += second;
    }
    EXPECT_GT(seconds, 0);
}

}  // namespace
}  // namespace kb
