// Whole seeded rounds with random human keys: a bot timer after exactly those keys and
// ticks that leave a bot to act (a discard included), none after a draw (the human acts
// on) or once the round is over.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "support/bot_timers.h"
#include "vesk/tui.h"

namespace kb {
namespace {

TEST(VeskBotTimers, EveryActionThatHandsTheTurnOnPostsOne) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        VeskModel m(100, 5, 2, Rng(seed), test::SeededShuffler(seed));
        const auto run = test::CheckBotTimers(
            m, seed, {"left", "right", "enter", " ", "d", "p", "k", "m", "t", "1", "x"},
            [&] { return !m.game().over() && m.game().CurrentPlayer != m.humanIdx(); },
            [&] { return m.game().over(); }, 1500);
        EXPECT_GT(run.botTicks, 0);
        EXPECT_GT(run.humanActions, 0);
    }
}

}  // namespace
}  // namespace kb
