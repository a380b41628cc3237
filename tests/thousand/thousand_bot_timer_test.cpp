// Whole seeded hands with random human keys: a bot timer after exactly those keys and
// ticks that leave a bot to act (a pass included), none otherwise.
#include <gtest/gtest.h>

#include "support/bot_timers.h"
#include "thousand/thousand_tui.h"
#include "thousand_fixture.h"

namespace kb {
namespace {

int64_t actor(const ThousandGameState& g) {
    switch (g.Phase) {
        case ThousandPhaseBidding: return g.CurrentBidderIdx;
        case ThousandPhaseDiscard: return g.DeclarerIdx;
        case ThousandPhaseTrick: return (g.LeaderIdx + int64_t(g.CurrentTrick.size())) % 3;
        default: return -1;
    }
}

TEST(ThousandBotTimers, EveryActionThatHandsTheTurnOnPostsOne) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        Rng rng(seed);
        auto m = NewThousandModel(rng, test::Seeded(rng));
        const auto& g = m->game();
        const auto run = test::CheckBotTimers(
            *m, seed, {"left", "right", "up", "down", "h", "l", "j", "k", "enter", " ", "p", "x"},
            [&] { return g.Phase != ThousandPhaseHandOver && actor(g) != 0; },
            [&] { return g.Phase == ThousandPhaseHandOver; }, 1500);
        EXPECT_GT(run.botTicks, 0);
        EXPECT_GT(run.humanActions, 0);
        EXPECT_GT(run.restarts, 0) << "at least one hand was played out";
    }
}

}  // namespace
}  // namespace kb
