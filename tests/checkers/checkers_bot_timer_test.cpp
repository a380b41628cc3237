// Games in which the human plays random legal steps through the cursor, with stray keys
// between them: a bot timer after exactly those keys and ticks that leave the bot to move
// (each jump of its chain one tick), none while the human is on (also in the middle of the
// human's own chain) or once the game is over.
#include <gtest/gtest.h>

#include "checkers/checkers_bot.h"
#include "checkers/checkers_tui.h"
#include "support/bot_timers.h"

namespace kb {
namespace {

TEST(CheckersBotTimers, EveryActionThatHandsTheTurnOnPostsOne) {
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        CheckersModel m(3);
        const auto& g = m.game();
        const test::BoardPlayer human = test::BoardPlayerOf(m, [&] { return legalStepsForColor(g, CheckersWhite); });
        const auto run = test::CheckBotTimers(
            m, test::RandomBoardKeys(seed, human), [&] { return !g.Result && g.Turn != CheckersWhite; },
            [&] { return bool(g.Result); }, 2000);
        EXPECT_GT(run.botTicks, 10);
        EXPECT_GT(run.humanActions, 0);
    }
}

}  // namespace
}  // namespace kb
