/*
 * Puts the Go bot in hand-drawn positions and checks which move it picks, how it scores single
 * points and when it passes. Boards are drawn as rows with X for Black, O for White and a dot for
 * an empty point, followed by the side to move. DecideMove returns a point and a flag, and a false
 * flag means pass, so the point counts only when the flag is true. The scoring tests come first
 * because the later expected moves follow from those scores. PlayFullTurn is checked last: it
 * makes the same decision and applies it to the game.
 */
#include <optional>
#include <string>
#include <type_traits>

#include "go/go_bot.h"

#include <gtest/gtest.h>

#include "go_test_util.h"

namespace kb {
namespace {

using test::GoFromRows;
using test::GoRows;

constexpr GoDifficulty allLevels[] = {GoDifficultyEasy, GoDifficultyMedium, GoDifficultyHard};

TEST(GoBot, EveryLevelPassesWithoutALegalPoint) {
    // On a 1x1 board the only point is suicide; Black's two eyes are suicide for White.
    const GoGameState boards[] = {NewGoGame(1), GoFromRows({"X.X", "XXX", "X.X"}, GoWhite)};
    for (const GoGameState& g : boards) {
        ASSERT_TRUE(goLegalMoves(g).empty());
        for (GoDifficulty level : allLevels) {
            Rng rnd(7);
            EXPECT_FALSE(DecideMove(GoBot{level}, g, rnd).second) << int(level);
        }
    }
}

TEST(GoBot, LegalMovesAreRowMajorAndSkipIllegalPoints) {
    // (0,3) and (1,2) are suicide for Black.
    const GoGameState g = GoFromRows({"..O.", ".O.O", "..O.", "...."}, GoBlack);
    // The order matters as well as the content: the bot keeps the first of equally good points, so
    // another order would change its moves. Of 16 points, four hold stones and two are suicide,
    // which leaves these ten.
    const std::vector<GoPos> want = {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {2, 1}, {2, 3}, {3, 0}, {3, 1}, {3, 2}, {3, 3}};
    EXPECT_EQ(goLegalMoves(g), want);
}

TEST(GoBot, EvaluationScores) {
    const GoGameState empty = NewGoGame(9);
    const GoGameState pos = GoFromRows({"XX.......", "OO.......", ".........", ".........", "....X....",
                                        "...X.....", ".........", ".........", "........."},
                                       GoWhite);
    // The expected score is the liberties of the chain after the move, plus 10 for each captured
    // stone. For the capture at (0,2), two stones give 20, and the new stone touches (0,1), just
    // emptied, (0,3) and (1,2), which gives 3. Hard adds the centre bonus and 1.5 for each
    // friendly neighbour.
    const struct {
        const char* name;
        const GoGameState& game;
        GoPos point;
        GoDifficulty level;
        double score;
    } cases[] = {
        {"corner", empty, {0, 0}, GoDifficultyMedium, 2},
        {"edge", empty, {0, 4}, GoDifficultyMedium, 3},
        {"open point", empty, {4, 4}, GoDifficultyMedium, 4},
        {"centre with its bonus", empty, {4, 4}, GoDifficultyHard, 7},
        {"corner has no centre bonus", empty, {0, 0}, GoDifficultyHard, 2},
        {"capture of two stones", pos, {0, 2}, GoDifficultyMedium, 20 + 3},
        {"occupied", pos, {1, 0}, GoDifficultyMedium, -1000},
        // White at (4,5) touches only Black at (4,4): liberties 3, no friendly bonus.
        {"next to the opponent", pos, {4, 5}, GoDifficultyMedium, 3},
        // White at (2,1) joins (1,0)-(1,1): the chain's liberties count.
        {"joining its own chain", pos, {2, 1}, GoDifficultyMedium, 4},
        {"joining its own chain, Strong", pos, {2, 1}, GoDifficultyHard,
         4 + goDistanceToCenterBonus({2, 1}, 9) + 1.5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(goEvaluateMove(c.game, c.point, c.level), c.score, 1e-9) << c.name;

    // A self-atari scores its single liberty.
    const GoGameState atari = GoFromRows({".X...", "..X..", ".X...", "...OO", "...O."}, GoWhite);
    // White at (1,1) has black stones on three sides, so (1,0) is its one liberty.
    EXPECT_NEAR(goEvaluateMove(atari, {1, 1}, GoDifficultyMedium), 1, 1e-9);
    EXPECT_NEAR(goFriendlyNeighborBonus(atari, {1, 1}), 0, 1e-9);
    EXPECT_NEAR(goFriendlyNeighborBonus(atari, {2, 3}), 1.5, 1e-9);
    // Both neighbours of this corner, (3,4) and (4,3), are white, hence 2 * 1.5.
    EXPECT_NEAR(goFriendlyNeighborBonus(atari, {4, 4}), 3, 1e-9);
}

TEST(GoBot, CentreBonus) {
    EXPECT_NEAR(goDistanceToCenterBonus({4, 4}, 9), 3, 1e-9);
    EXPECT_NEAR(goDistanceToCenterBonus({0, 0}, 9), 0, 1e-9);
    EXPECT_NEAR(goDistanceToCenterBonus({18, 0}, 19), 0, 1e-9);
    EXPECT_NEAR(goDistanceToCenterBonus({0, 0}, 1), 0, 1e-9);  // no division by zero
    // Even sizes have no centre point; the four middle points share the top bonus.
    EXPECT_NEAR(goDistanceToCenterBonus({1, 1}, 4), goDistanceToCenterBonus({2, 2}, 4), 1e-9);
}

TEST(GoBot, FirstMovesOnAnEmptyBoard) {
    const GoGameState g = NewGoGame(9);
    Rng rnd(1);
    // Medium has no centre bonus, so all inner points tie at 4. Row 0 and the left edge score 3 at
    // most, which makes (1,1) the first point in row-major order to reach 4.
    EXPECT_EQ(DecideMove(GoBot{GoDifficultyMedium}, g, rnd), std::make_pair(GoPos{1, 1}, true));
    // The centre bonus breaks that tie for Hard: the middle point scores 4 + 3 = 7.
    EXPECT_EQ(DecideMove(GoBot{GoDifficultyHard}, g, rnd), std::make_pair(GoPos{4, 4}, true));
    const GoGameState big = NewGoGame(19);
    EXPECT_EQ(DecideMove(GoBot{GoDifficultyHard}, big, rnd), std::make_pair(GoPos{9, 9}, true));
}

TEST(GoBot, CapturePreferredOverAnyQuietPoint) {
    // White can take two black stones at (0,2) (23); filling its own eye at (4,4) is worth 18 to Strong.
    const GoGameState g = GoFromRows({"XX.......", "OO.......", ".........", "...OO....", "...O.O...",
                                      "....O....", ".........", ".........", "........."},
                                     GoWhite);
    // The sum is 9 liberties of the joined chain, 3 for the centre and 4 * 1.5 for the friendly
    // neighbours. This pins the rival's score, so the test keeps its point if the weights change.
    ASSERT_NEAR(goEvaluateMove(g, {4, 4}, GoDifficultyHard), 9 + 3 + 6, 1e-9);
    for (GoDifficulty level : {GoDifficultyMedium, GoDifficultyHard}) {
        Rng rnd(3);
        EXPECT_EQ(DecideMove(GoBot{level}, g, rnd), std::make_pair(GoPos{0, 2}, true)) << int(level);
    }
}

TEST(GoBot, PassRuleAboveHalfOccupancy) {
    // The bot passes when more than half of the board is covered and its best score is below 8.
    // The boundary is strict: 8 stones on 16 points is exactly 0.5 and it plays on, while 9 of 16
    // is about 0.56 and it passes. In the last case White at (4,4) takes four stones, worth 40
    // before liberties.
    const struct {
        const char* name;
        std::vector<std::string> rows;
        bool passes;
    } cases[] = {
        {"3/5 covered, every point below 8", {"XXXXX", ".....", "XXXXX", ".....", "XXXXX"}, true},
        {"2/5 covered", {"XXXXX", ".....", "XXXXX", ".....", "....."}, false},
        {"exactly half covered", {"XXXX", "....", "XXXX", "...."}, false},
        {"just above half", {"XXXX", "....", "XXXX", "X..."}, true},
        // Above half but a capture is on: the capture scores more than 8.
        {"capture still on", {"XXXXX", ".....", "XXXXX", "OOOOO", "XXXX."}, false},
    };
    for (const auto& c : cases) {
        const GoGameState g = GoFromRows(c.rows, GoWhite);
        for (GoDifficulty level : {GoDifficultyMedium, GoDifficultyHard}) {
            Rng rnd(5);
            EXPECT_EQ(DecideMove(GoBot{level}, g, rnd).second, !c.passes) << c.name << " level " << int(level);
        }
    }
}

TEST(GoBot, EasyNeverPlaysIllegalAndPassesRarely) {
    GoGameState g = GoFromRows({".XO......", "XO.O.....", ".XO......", ".........", ".........",
                                ".........", ".........", "........X", ".......X."},
                               GoBlack);
    ASSERT_EQ(g.Play({1, 2}), nullptr);  // White now faces a ko point (1,1) and a suicide point (8,8)
    Rng rnd(11);
    int passes = 0;
    const int n = 2000;
    // The position stays the same throughout, since DecideMove only chooses. All 2000 draws
    // therefore face the same ko and suicide points.
    for (int i = 0; i < n; ++i) {
        const auto [p, play] = DecideMove(GoBot{GoDifficultyEasy}, g, rnd);
        if (!play) {
            ++passes;
            continue;
        }
        ASSERT_TRUE(g.IsLegal(p)) << p.Row << "," << p.Col;
        // The parentheses keep the comma inside the braces from splitting the macro's arguments.
        ASSERT_FALSE(p == (GoPos{1, 1}));
        ASSERT_FALSE(p == (GoPos{8, 8}));
    }
    // With n = 2000 the bounds are 40 and 120, around an expected 80 passes. The seed is fixed, so
    // the count does not vary between runs.
    EXPECT_GT(passes, n / 50);       // about 4 in 100
    EXPECT_LT(passes, n * 6 / 100);
}

TEST(GoBot, PlayFullTurnAppliesTheDecisionAndLeavesNoTrace) {
    GoGameState g = NewGoGame(9);
    const auto boardBefore = GoRows(g.Board);
    Rng rnd(2);
    // The result is dropped on purpose: the call is made to show that deciding leaves neither
    // stones nor a ko reference behind.
    DecideMove(GoBot{GoDifficultyHard}, g, rnd);
    EXPECT_EQ(GoRows(g.Board), boardBefore);
    EXPECT_FALSE(g.previousPosition().has_value());

    ASSERT_EQ(PlayFullTurn(GoBot{GoDifficultyHard}, g, rnd), nullptr);
    EXPECT_EQ(g.Board.at(4, 4), GoBlack);
    EXPECT_EQ(g.Turn, GoWhite);

    // With 15 of 25 points covered and no capture to make, this is the pass case, so PlayFullTurn
    // must return null for a pass too.
    GoGameState full = GoFromRows({"XXXXX", ".....", "XXXXX", ".....", "XXXXX"}, GoWhite);
    ASSERT_EQ(PlayFullTurn(GoBot{GoDifficultyMedium}, full, rnd), nullptr);
    EXPECT_EQ(full.Passes, 1);
    EXPECT_EQ(full.Turn, GoBlack);
}

}  // namespace
}  // namespace kb
