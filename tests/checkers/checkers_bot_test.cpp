#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checkers_fixture.h"

namespace kb {
namespace {

using test::Position;
using test::Sq;

checkersMoveStep Step(const char* from, const char* to) { return {Sq(from), Sq(to)}; }

int64_t ScoreOf(const CheckersGameState& g, const checkersMoveStep& st, int64_t depth) {
    CheckersGameState next = cloneCheckers(g);
    next.Move(st.From, st.To);
    return minimax(next, depth - 1, checkersAlphaStart, checkersBetaStart, g.Turn, nullptr);
}

TEST(CheckersEvaluation, MenGainByAdvancingKingsAreWorth18) {
    struct Case {
        CheckersColor color;
        bool king;
        int64_t row;
        int64_t value;
    };
    const Case cases[] = {
        {CheckersWhite, false, 7, 10}, {CheckersWhite, false, 5, 10}, {CheckersWhite, false, 4, 11},
        {CheckersWhite, false, 2, 11}, {CheckersWhite, false, 1, 12}, {CheckersBlack, false, 0, 10},
        {CheckersBlack, false, 2, 10}, {CheckersBlack, false, 3, 11}, {CheckersBlack, false, 5, 11},
        {CheckersBlack, false, 6, 12}, {CheckersWhite, true, 3, 18},  {CheckersBlack, true, 4, 18},
    };
    for (const auto& c : cases) {
        CheckersGameState g;
        g.Board[c.row][(c.row + 1) % 2] = CheckersPiece{c.color, c.king};
        EXPECT_EQ(evaluateCheckers(g, c.color), c.value) << int(c.color) << " row " << c.row;
        EXPECT_EQ(evaluateCheckers(g, Opponent(c.color)), -c.value);
    }
    EXPECT_EQ(evaluateCheckers(NewCheckersGame(), CheckersBlack), 0);

    CheckersGameState over = NewCheckersGame();
    over.Result = CheckersResult{CheckersBlack, false};
    EXPECT_EQ(evaluateCheckers(over, CheckersBlack), 100000);
    EXPECT_EQ(evaluateCheckers(over, CheckersWhite), -100000);
    // A decided result is scored with the depth still left.
    EXPECT_EQ(minimax(over, 3, checkersAlphaStart, checkersBetaStart, CheckersBlack, nullptr), 100003);
    EXPECT_EQ(minimax(over, 3, checkersAlphaStart, checkersBetaStart, CheckersWhite, nullptr), -100003);
    over.Result = CheckersResult{CheckersWhite, true};
    EXPECT_EQ(minimax(over, 3, checkersAlphaStart, checkersBetaStart, CheckersWhite, nullptr), 0);
}

TEST(CheckersBot, ASingleStepIsPlayedWhateverItCosts) {
    // a7-b6 is Black's only step, and White's c5 then takes Black's last piece.
    const CheckersGameState g = Position({"........", "b.......", "........", "..w.....", "........", "........", "........", "........"}, CheckersBlack);
    for (int64_t depth : {1, 2, 4}) {
        const CheckersDecision d = CheckersBot{depth}.DecideMove(g);
        ASSERT_TRUE(d.found);
        EXPECT_EQ(d.step, Step("a7", "b6"));
        if (depth >= 2) {
            EXPECT_EQ(d.score, -(100000 + depth - 2)) << "the loss two plies on";
        }
    }
}

TEST(CheckersBot, CapturesAndChainContinuationsAreTheOnlyCandidates) {
    // Black's d6 can take c5 and then c3; g7 can take f6.
    CheckersGameState g = Position({"........", "......b.", "...b.w..", "..w.....", "........", "..w.....", "........", "......w."}, CheckersBlack);
    EXPECT_EQ(legalStepsForColor(g, CheckersBlack),
              (std::vector<checkersMoveStep>{Step("g7", "e5"), Step("d6", "b4")}));
    const CheckersBot bot{4};
    const CheckersDecision first = bot.DecideMove(g);
    ASSERT_TRUE(first.found);
    EXPECT_TRUE(first.step == Step("d6", "b4") || first.step == Step("g7", "e5"));

    ASSERT_EQ(g.Move(Sq("d6"), Sq("b4")), nullptr);
    ASSERT_EQ(g.ChainPos, Sq("b4"));
    EXPECT_EQ(legalStepsForColor(g, CheckersBlack), (std::vector<checkersMoveStep>{Step("b4", "d2")}));
    EXPECT_EQ(bot.DecideMove(g).step, Step("b4", "d2"));
}

TEST(CheckersBot, PlayFullTurnPlaysOneJumpAtATime) {
    CheckersGameState g = Position({"........", "........", "...b....", "..w.....", "........", "..w.....", "........", "......w."}, CheckersBlack);
    const CheckersBot bot{3};
    ASSERT_EQ(bot.PlayFullTurn(g), nullptr);
    EXPECT_EQ(g.Turn, CheckersBlack);
    EXPECT_EQ(g.ChainPos, Sq("b4"));
    ASSERT_EQ(bot.PlayFullTurn(g), nullptr);
    EXPECT_EQ(g.Turn, CheckersWhite);
    EXPECT_TRUE(g.At(Sq("d2")));

    // Nothing to play: no error and no change.
    CheckersGameState over = g;
    over.Result = CheckersResult{CheckersBlack, false};
    const CheckersGameState before = over;
    EXPECT_EQ(bot.PlayFullTurn(over), nullptr);
    EXPECT_EQ(over, before);
    EXPECT_FALSE(bot.DecideMove(over).found);
}

TEST(CheckersBot, AWinNowBeatsMaterialAndANearerWinBeatsALaterOne) {
    // h4-g3 leaves White's h2 stuck at once. f4-e3 also wins, two plies later (h2-g3 is forced
    // and h4 takes it), and it comes first in step order.
    const CheckersGameState g = Position({"........", "........", "........", "........", ".....b.b", "........", ".......w", "........"}, CheckersBlack);
    EXPECT_EQ(legalStepsForColor(g, CheckersBlack).front(), Step("f4", "e3"));
    EXPECT_EQ(ScoreOf(g, Step("f4", "e3"), 3), 100000);
    EXPECT_EQ(ScoreOf(g, Step("h4", "g3"), 3), 100002);
    struct Case {
        int64_t depth;
        int64_t score;
    };
    for (const Case c : {Case{1, 100000}, Case{3, 100002}, Case{6, 100005}}) {
        const CheckersDecision d = CheckersBot{c.depth}.DecideMove(g);
        EXPECT_EQ(d.step, Step("h4", "g3")) << "depth " << c.depth;
        EXPECT_EQ(d.score, c.score) << "depth " << c.depth;
        const CheckersDecision p = DecideMovePlain(CheckersBot{c.depth}, g);
        EXPECT_EQ(p.step, d.step);
        EXPECT_EQ(p.score, d.score);
    }
}

TEST(CheckersBot, EqualScoresKeepTheEarliestStep) {
    // Every Black step lands on row 1 and scores the same at depth 1.
    const CheckersGameState g = Position({".b.b....", "........", "........", "........", "........", "........", ".......w", "........"}, CheckersBlack);
    const CheckersDecision d = CheckersBot{1}.DecideMove(g);
    EXPECT_EQ(d.step, Step("b8", "a7"));
    for (const auto& st : legalStepsForColor(g, CheckersBlack)) EXPECT_EQ(ScoreOf(g, st, 1), d.score);
}

TEST(CheckersBot, DepthZeroOrLessSearchesFive) {
    const CheckersGameState g = NewCheckersGame();
    const CheckersDecision five = CheckersBot{5}.DecideMove(g);
    for (int64_t depth : {0, -3}) {
        const CheckersDecision d = CheckersBot{depth}.DecideMove(g);
        EXPECT_EQ(d.step, five.step);
        EXPECT_EQ(d.score, five.score);
        EXPECT_EQ(d.nodes, five.nodes);
    }
    EXPECT_NE(CheckersBot{4}.DecideMove(g).nodes, five.nodes);
}

// Two bot-against-bot games from the start are step for step the same and end properly.
TEST(CheckersBot, IsDeterministic) {
    auto playOut = [](int64_t depth) {
        std::vector<checkersMoveStep> steps;
        CheckersGameState g = NewCheckersGame();
        const CheckersBot bot{depth};
        while (!g.Result && steps.size() < 1000) {
            const CheckersDecision d = bot.DecideMove(g);
            if (!d.found) break;
            steps.push_back(d.step);
            EXPECT_EQ(g.Move(d.step.From, d.step.To), nullptr);
        }
        EXPECT_TRUE(g.Result);
        return steps;
    };
    const auto a = playOut(3);
    EXPECT_EQ(playOut(3), a);
    EXPECT_FALSE(a.empty());
}

// Four kings against one: without the distance in the result scores every waiting move that
// keeps the win in view ties with the winning line, and the first of them in step order (a king
// shuttling d8-a5-d8) was played until the 60-step draw came into view.
TEST(CheckersBot, WinsAWonKingEndingByTheShortestWay) {
    CheckersGameState g = Position({"...W....", "........", "........", "......W.", "........", "B.W.W...", "........", "........"});
    g.MovesSinceCapture = 50;
    const CheckersBot bot{8};
    const CheckersDecision first = bot.DecideMove(g);
    EXPECT_EQ(first.score, 100000 + 8 - 7) << "a win in seven plies";
    int plies = 0;
    while (!g.Result && plies < 100) {
        const CheckersDecision d = bot.DecideMove(g);
        ASSERT_TRUE(d.found);
        ASSERT_EQ(g.Move(d.step.From, d.step.To), nullptr);
        ++plies;
    }
    ASSERT_TRUE(g.Result);
    EXPECT_FALSE(g.Result->Draw);
    EXPECT_EQ(g.Result->Winner, CheckersWhite);
    EXPECT_EQ(plies, 7);

    // Two plies in: d8-a5 is the first step in order that keeps a forced win, but c3-g7 wins sooner.
    CheckersGameState mid = Position({"...W.B..", "........", "........", "........", ".....W..", "..W.W...", "........", "........"});
    mid.MovesSinceCapture = 52;
    for (const auto& st : legalStepsForColor(mid, CheckersWhite)) {
        CheckersGameState next = cloneCheckers(mid);
        ASSERT_EQ(next.Move(st.From, st.To), nullptr);
        // Black to move in the child; with a full window its best is the exact negation.
        const int64_t score = -CheckersBot{7}.DecideMove(next).score;
        if (st == Step("d8", "a5")) {
            EXPECT_GE(score, 100000);
            break;
        }
        EXPECT_LT(score, 100000) << "an earlier winning step";
    }
    const CheckersDecision d = bot.DecideMove(mid);
    EXPECT_EQ(d.step, Step("c3", "g7"));
    EXPECT_EQ(d.score, 100003);
}

}  // namespace
}  // namespace kb
