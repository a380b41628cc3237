// The Easy level's pass chance and pick, replayed draw by draw, and the Strong level's pass
// rule on either side of its score of 8.
#include <gtest/gtest.h>

#include "go/go_bot.h"
#include "go/go_game.h"
#include "go_test_util.h"
#include "base/random.h"

namespace kb {
namespace {

TEST(GoTables, EasyPassesBelowOneInTwentyFiveAndPicksUniformly) {
    const GoGameState g = NewGoGame(9);
    const auto legal = goLegalMoves(g);
    ASSERT_EQ(legal.size(), 81u);
    int passes = 0;
    for (uint64_t seed = 0; seed < 2000; ++seed) {
        Rng rnd(seed);
        Rng replay = rnd;
        const bool pass = replay.Float64() < 0.04;
        const auto [point, played] = DecideMove(GoBot{GoDifficultyEasy}, g, rnd);
        ASSERT_EQ(played, !pass) << seed;
        if (pass) {
            ++passes;
            continue;
        }
        EXPECT_EQ(point, legal[size_t(replay.Intn(81))]) << seed;
    }
    EXPECT_GT(passes, 0);
}

TEST(GoTables, PassRuleOnEitherSideOfEight) {
    // White to move on a board more than half full. Its best point scores liberties plus the
    // centre bonus plus 1.5 per friendly neighbour: 6 + 2.90625 + 1.5 beside the centre stone,
    // while Medium's best is the 6 liberties alone.
    const GoGameState g = test::GoFromRows({"XXXXXXXXX", "XXXXXXXXX", "XXXXXXXXX", ".........", "....O....", ".........",
                                      "XXXXXXXXX", "XXXXXXXXX", "XXXXXXXXX"},
                                     GoWhite);
    ASSERT_GT(goBoardOccupancy(g), 0.5);
    double best = -1;
    for (const GoPos& p : goLegalMoves(g)) best = std::max(best, goEvaluateMove(g, p, GoDifficultyHard));
    Rng rnd(1);
    const bool plays = DecideMove(GoBot{GoDifficultyHard}, g, rnd).second;
    EXPECT_NEAR(best, 6 + 3 * (1 - 1.0 / 32) + 1.5, 1e-9);
    EXPECT_TRUE(plays);
    // Medium scores the same points without bonuses: at most 4 liberties plus captures.
    double bestMedium = -1;
    for (const GoPos& p : goLegalMoves(g)) bestMedium = std::max(bestMedium, goEvaluateMove(g, p, GoDifficultyMedium));
    Rng rnd2(1);
    EXPECT_EQ(bestMedium, 6);
    EXPECT_FALSE(DecideMove(GoBot{GoDifficultyMedium}, g, rnd2).second);
}

}  // namespace
}  // namespace kb
