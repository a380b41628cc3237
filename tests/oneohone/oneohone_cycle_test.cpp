// Rounds among bots that come back to an earlier position end at once; bot timers act only
// on the screen that scheduled them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "oneohone/oneohone_bot.h"
#include "oneohone/oneohone_sim.h"
#include "oneohone/oneohone_tui.h"
#include "oneohone_fixture.h"
#include "support/screen.h"

namespace kb {
namespace {

using test::Position;

// Plays bot turns (the human, when in, passes with Draw) until the round is over.
int64_t playOut(OneOhOneGameState& g) {
    const OneOhOneBot bot;
    // Draws that leave the turn where it is take a step but are not counted as turns, so the bound
    // is wider than the limit; it only keeps a round that never ends from hanging the test.
    for (int step = 0; step < 3 * int(maxOneOhOneTurns) && g.Phase == OneOhOnePhasePlay; ++step) {
        // Draw is refused while the hand holds a matching card, so this suits only positions where
        // the human has nothing to play.
        if (g.current().IsHuman) EXPECT_EQ(g.Draw(), nullptr);
        else EXPECT_EQ(bot.PlayFullTurn(g), nullptr);
    }
    return g.turnsSinceStart();
}

TEST(OneOhOneCycle, PassingRoundAmongBotsEndsOnTheFirstRepeat) {
    struct Case {
        const char* name;
        int human;       // seat of the human, -1 for none
        bool humanOut;
        bool endsAtOnce;
    };
    for (Case c : {Case{"bots only", -1, false, true}, Case{"the human is out", 1, true, true},
                   Case{"the human still plays", 1, false, false}}) {
        SCOPED_TRACE(c.name);
        // Nobody can match the 9h and the stock is spent: everyone passes for ever.
        OneOhOneGameState g = Position({"8d 10s", "Jc", "Kd"}, "9h", "");
        // Seat -1 means no human and must not be used as an index.
        if (c.human >= 0) {
            g.Players[size_t(c.human)].IsHuman = true;
            g.Players[size_t(c.human)].Out = c.humanOut;
        }
        const int64_t turns = playOut(g);
        ASSERT_EQ(g.Phase, OneOhOnePhaseRoundOver);
        ASSERT_TRUE(g.Result);
        EXPECT_TRUE(g.Result->Stalemate);
        EXPECT_EQ(g.Result->ScoreDeltas, std::vector<int64_t>(3, 0)) << "the stalemate the limit gives";
        // Three passes bring the turn back to seat 0 with the same cards everywhere, so a round
        // without an active human is over within 4 turns. A human still in play turns this off,
        // and the round runs to the limit.
        if (c.endsAtOnce) EXPECT_LE(turns, 4);
        else EXPECT_EQ(turns, maxOneOhOneTurns);
    }
}

TEST(OneOhOneCycle, SeededBotRoundsNeverRunToTheLimit) {
    int stalemates = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        OneOhOneGameState g = NewOneOhOneGame({"A", "B", "C"}, -1, test::seededShuffler(seed));
        const int64_t turns = playOut(g);
        ASSERT_EQ(g.Phase, OneOhOnePhaseRoundOver) << "seed " << seed;
        // Strictly less: a round stopped by the limit would show exactly maxOneOhOneTurns.
        EXPECT_LT(turns, maxOneOhOneTurns) << "seed " << seed;
        if (g.Result->Stalemate) ++stalemates;
        EXPECT_TRUE(test::CardsConserved(g)) << "seed " << seed;
    }
    // Without a single stalemate the seeds would never have reached a repeated position, and the
    // loop above would prove little.
    EXPECT_GT(stalemates, 0) << "forced cycles are common among three bots";
}

TEST(OneOhOneCycle, TheSimulationReportsTheCycleAsAStalemate) {
    OneOhOneGameState g = Position({"8d 10s", "Jc", "Kd"}, "9h", "");
    g.Players[0].Name = "Мария";
    g.Players[1].Name = "Анна";
    g.Players[2].Name = "Ольга";
    std::ostringstream out;
    runOneOhOneSimulationOn(g, out);
    // Compares the first line with its newline, since the match then goes on with real deals. If
    // there were no newline, npos + 1 would wrap to 0 and the empty string would fail the check.
    EXPECT_EQ(out.str().substr(0, out.str().find('\n') + 1), "--- Раунд 1: тупик, счёт не изменился ---\n");
}

TEST(OneOhOneTimers, ABotTimerOfAnotherScreenMovesNothing) {
    auto left = NewOneOhOneModel(3, sharedRng(), test::keepOrder);
    auto next = NewOneOhOneModel(3, sharedRng(), test::keepOrder);
    ASSERT_TRUE(test::PostsTimer(next->Init(), botMoveMsg));
    const std::string before = test::Plain(*next);
    const int seat = next->game().CurrentPlayerIdx;
    // Neither the message of another model nor a bare timer with the right name may move a bot or
    // post a new timer.
    for (const Msg& stale : {left->botMove(), Msg::Timer(botMoveMsg)}) {
        EXPECT_TRUE(next->Update(stale).isNone());
        EXPECT_EQ(test::Plain(*next), before);
        EXPECT_EQ(next->game().CurrentPlayerIdx, seat);
    }
    next->Update(next->botMove());
    EXPECT_NE(next->game().CurrentPlayerIdx, seat) << "its own timer moves its bot";
}

}  // namespace
}  // namespace kb
