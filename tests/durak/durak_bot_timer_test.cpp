// Whole seeded matches with random human keys: a bot timer after exactly those keys and
// ticks that leave a bot to act (a pass or a take included), none otherwise.
#include <gtest/gtest.h>

#include "durak/durak_tui.h"
#include "support/bot_timers.h"

namespace kb {
namespace {

int actor(const DurakGameState& g) {
    switch (g.Phase) {
        case DurakPhaseAttack: return g.AttackerIdx;
        case DurakPhaseDefend: return g.DefenderIdx;
        case DurakPhaseThrowIn: return g.CurrentThrower();
        default: return -1;
    }
}

TEST(DurakBotTimers, EveryActionThatHandsTheTurnOnPostsOne) {
    for (int players : {2, 3, 6}) {
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(testing::Message() << players << " seats, seed " << seed);
            auto m = NewDurakModel(players, Rng(seed));
            const auto& g = m->game();
            const auto run = test::CheckBotTimers(
                *m, seed, {"left", "right", "enter", " ", "t", "p", "x"},
                [&] { return !g.isOver() && actor(g) != 0; }, [&] { return g.isOver(); }, 1500);
            EXPECT_GT(run.botTicks, 0);
            EXPECT_GT(run.humanActions, 0);
        }
    }
}

}  // namespace
}  // namespace kb
