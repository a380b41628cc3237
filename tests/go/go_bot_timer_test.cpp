// Seeded games with random human keys: a bot timer after exactly those keys and ticks that
// leave the bot to play (a pass included), none once the game is over or the human is on.
#include <gtest/gtest.h>

#include "go/go_tui.h"
#include "support/bot_timers.h"

namespace kb {
namespace {

TEST(GoBotTimers, EveryActionThatHandsTheTurnOnPostsOne) {
    for (GoDifficulty level : {GoDifficultyEasy, GoDifficultyMedium}) {
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(testing::Message() << int(level) << " seed " << seed);
            GoModel m(9, level, Rng(seed));
            const auto& g = m.game();
            const auto run = test::CheckBotTimers(
                m, seed, {"left", "right", "up", "down", "enter", " ", "enter", "p", "x"},
                [&] { return !g.over() && g.Turn != GoBlack; }, [&] { return g.over(); }, 400);
            EXPECT_GT(run.botTicks, 0);
            EXPECT_GT(run.humanActions, 0);
        }
    }
}

}  // namespace
}  // namespace kb
