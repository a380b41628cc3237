// Games in which the human plays random legal moves through the cursor, with stray keys
// between them: a bot timer after exactly those keys and ticks that leave the bot to move,
// none once the game is over or while the human is on.
#include <gtest/gtest.h>

#include "chess/chess_bot.h"
#include "chess/chess_tui.h"
#include "support/bot_timers.h"

namespace kb {
namespace {

TEST(ChessBotTimers, EveryActionThatHandsTheTurnOnPostsOne) {
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        ChessModel m(2, NewChessGame());
        const auto& g = m.game();
        const test::BoardPlayer human = test::BoardPlayerOf(m, [&] { return legalChessSteps(g, ChessWhite); });
        const auto run = test::CheckBotTimers(
            m, test::RandomBoardKeys(seed, human), [&] { return !g.Result && g.Turn != ChessWhite; },
            [&] { return bool(g.Result); }, 1500);
        EXPECT_GT(run.botTicks, 10);
        EXPECT_GT(run.humanActions, 0);
    }
}

}  // namespace
}  // namespace kb
