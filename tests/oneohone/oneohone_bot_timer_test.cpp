// Whole seeded matches with random human keys: a bot timer after exactly those keys and
// ticks that leave a bot to act (a play or a draw that plays included), none otherwise.
#include <gtest/gtest.h>

#include "oneohone/oneohone_tui.h"
#include "oneohone_fixture.h"
#include "support/bot_timers.h"

namespace kb {
namespace {

TEST(OneOhOneBotTimers, EveryActionThatHandsTheTurnOnPostsOne) {
    for (int players : {2, 4, 6}) {
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(testing::Message() << players << " seats, seed " << seed);
            Rng rng(seed);
            auto m = NewOneOhOneModel(players, rng, test::seededShuffler(seed));
            const auto& g = m->game();
            const auto run = test::CheckBotTimers(
                *m, seed, {"left", "right", "enter", " ", "d", "x"},
                [&] { return g.Phase == OneOhOnePhasePlay && g.CurrentPlayerIdx != 0; },
                [&] { return g.Phase == OneOhOnePhaseRoundOver; }, 1500);
            EXPECT_GT(run.botTicks, 0);
            EXPECT_GT(run.humanActions, 0);
        }
    }
}

}  // namespace
}  // namespace kb
