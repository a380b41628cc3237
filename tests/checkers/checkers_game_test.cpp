/*
 * Checks the draughts rules of CheckersGameState by setting up positions, asking LegalMovesFrom
 * what may be played and passing steps to Move. Move returns nullptr when the step is played; a
 * refused step returns an error and must leave the state as it was. One call plays one jump, so a
 * chain takes several calls, with ChainPos holding the square of the piece that must go on and
 * Turn unchanged until the chain ends. The perft tests also count step sequences on the fast board
 * and compare them with the reference rules.
 */
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checkers/checkers_fast_search.h"
#include "checkers_fixture.h"

namespace kb {
namespace {

using test::Position;
using test::Sq;

// Drops the captured square of each option but keeps the order, which the bot's tie-breaking
// between equal scores depends on.
std::vector<CheckersPos> Destinations(const CheckersGameState& g, CheckersPos from) {
    std::vector<CheckersPos> out;
    for (const auto& o : g.LegalMovesFrom(from)) out.push_back(o.To);
    return out;
}

TEST(CheckersGame, InitialPosition) {
    const CheckersGameState g = NewCheckersGame();
    int white = 0, black = 0;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const auto& pc = g.Board[r][c];
            if (!pc) continue;
            // Pieces stand on squares whose row and column add up to an odd number. Row 0 is rank
            // 8, so a1 is row 7, column 0.
            EXPECT_EQ((r + c) % 2, 1) << r << "," << c;
            EXPECT_FALSE(pc->King);
            (pc->Color == CheckersWhite ? white : black)++;
            EXPECT_TRUE(pc->Color == CheckersWhite ? r >= 5 : r <= 2);
        }
    }
    EXPECT_EQ(white, 12);
    EXPECT_EQ(black, 12);
    EXPECT_TRUE(g.At(Sq("a1")).has_value());
    EXPECT_EQ(g.Turn, CheckersWhite);
    EXPECT_FALSE(g.ChainPos);
    EXPECT_FALSE(g.Result);
    EXPECT_EQ(g.MovesSinceCapture, 0);
    // Left option first; the edge man has one square; Black men may not move on White's turn.
    EXPECT_EQ(Destinations(g, Sq("c3")), (std::vector<CheckersPos>{Sq("b4"), Sq("d4")}));
    EXPECT_EQ(Destinations(g, Sq("a3")), (std::vector<CheckersPos>{Sq("b4")}));
    // The man on b2 is hemmed in by its own men on a3 and c3.
    EXPECT_TRUE(Destinations(g, Sq("b2")).empty());
    EXPECT_TRUE(Destinations(g, Sq("b6")).empty());
}

// Each jump of a chain counts as one step.
TEST(CheckersGame, PerftFromTheInitialPosition) {
    // The first entry can be checked by hand: a3 has one step, and c3, e3 and g3 have two each,
    // which makes 7.
    const int64_t expected[] = {7, 49, 302, 1469, 7350, 36644};
    const CheckersGameState g = NewCheckersGame();
    for (int len = 1; len <= 6; ++len) {
        EXPECT_EQ(fastPerft(toFastBoard(g), len), expected[len - 1]) << "length " << len;
        // The reference count copies the whole state for each step, so it stops at length 5;
        // length 6 is checked on the fast board alone.
        if (len <= 5) {
            EXPECT_EQ(test::PlainPerft(g, len), expected[len - 1]) << "length " << len;
        }
    }
}

TEST(CheckersGame, PerftOfKingsChainsAndCrowning) {
    struct Case {
        const char* name;
        CheckersGameState g;
        int64_t one;  // counted by hand
        int depth;
    };
    // The hand counts follow from the drawings. In "kings" nothing can be taken, so a1 has 6
    // squares up to g7 and e3 has 4 + 3 + 2 + 2 = 11, together 17. In "chain" the king on a1 must
    // take c3 and may land on any of the 5 squares from d4 to h8.
    const Case cases[] = {
        {"kings", Position({".B.....B", "........", "........", "........", "........", "....W...", "........", "W......."}), 17, 4},
        {"chain", Position({"........", "........", "........", "........", ".b...b..", "..b.....", ".....b.w", "W......."}), 5, 5},
        {"crowning", Position({"........", "..b.....", "...w....", ".......b", ".....b..", "........", "....w...", "........"}), 1, 5},
        {"black chain", Position({"........", "........", "...b....", "..w.w...", "........", "..w.w...", "........", "........"}, CheckersBlack), 2, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(test::PlainPerft(c.g, 1), c.one) << c.name;
        // Beyond length 1 there is no outside figure; the two step generators are only held
        // against each other, so an error common to both would pass.
        for (int d = 1; d <= c.depth; ++d)
            EXPECT_EQ(fastPerft(toFastBoard(c.g), d), test::PlainPerft(c.g, d)) << c.name << " depth " << d;
    }
}

// Men step forwards only but may capture backwards as well, so each colour is tried with an enemy
// on each of the four diagonals next to d4.
TEST(CheckersGame, MenCaptureInAllFourDirections) {
    struct Case {
        CheckersColor color;
        const char* enemy;
        const char* landing;
    };
    const Case cases[] = {
        {CheckersWhite, "c5", "b6"}, {CheckersWhite, "e5", "f6"}, {CheckersWhite, "c3", "b2"}, {CheckersWhite, "e3", "f2"},
        {CheckersBlack, "c5", "b6"}, {CheckersBlack, "e5", "f6"}, {CheckersBlack, "c3", "b2"}, {CheckersBlack, "e3", "f2"},
    };
    for (const auto& c : cases) {
        CheckersGameState g;
        g.Turn = c.color;
        g.At(Sq("d4")) = CheckersPiece{c.color, false};
        g.At(Sq(c.enemy)) = CheckersPiece{Opponent(c.color), false};
        const auto opts = g.LegalMovesFrom(Sq("d4"));
        // A single option also shows that the quiet steps from d4 disappear as soon as a capture
        // exists.
        ASSERT_EQ(opts.size(), 1u) << c.enemy;
        EXPECT_EQ(opts[0].To, Sq(c.landing));
        EXPECT_EQ(opts[0].Capture, Sq(c.enemy));
        ASSERT_EQ(g.Move(Sq("d4"), Sq(c.landing)), nullptr);
        EXPECT_FALSE(g.At(Sq(c.enemy)));
        EXPECT_TRUE(g.At(Sq(c.landing)));
    }
    // All four at once come in direction order.
    CheckersGameState g = Position({"........", "........", "........", "..b.b...", "...w....", "..b.b...", "........", "........"});
    // The order is up-left, up-right, down-left, down-right as the board is drawn, the same for
    // both colours.
    EXPECT_EQ(Destinations(g, Sq("d4")), (std::vector<CheckersPos>{Sq("b6"), Sq("f6"), Sq("b2"), Sq("f2")}));
}

TEST(CheckersGame, KingsFly) {
    // Simple moves: every empty square of each diagonal in direction order, nearest first.
    CheckersGameState open = Position({"........", "b.......", "........", "........", "...W....", "........", "........", "........"});
    // The black man on a7 ends the first diagonal at b6. It stands on the edge with no square
    // behind it, so it cannot be taken and the quiet steps remain legal.
    EXPECT_EQ(Destinations(open, Sq("d4")),
              (std::vector<CheckersPos>{Sq("c5"), Sq("b6"), Sq("e5"), Sq("f6"), Sq("g7"), Sq("h8"), Sq("c3"),
                                        Sq("b2"), Sq("a1"), Sq("e3"), Sq("f2"), Sq("g1")}));

    struct Case {
        const char* name;
        std::array<const char*, 8> rows;
        std::vector<const char*> landings;  // all capture d4 from a1
    };
    // A king may land on any empty square behind its victim until the next piece. A second enemy
    // directly behind the first leaves no landing square, and a piece of its own in front of the
    // enemy blocks the jump.
    const Case cases[] = {
        {"to the edge", {"........", "........", "........", "........", "...b....", "........", "........", "W......."}, {"e5", "f6", "g7", "h8"}},
        {"up to the next piece", {"........", "......w.", "........", "........", "...b....", "........", "........", "W......."}, {"e5", "f6"}},
        {"two in a row", {"........", "........", "........", "....b...", "...b....", "........", "........", "W......."}, {}},
        {"own piece first", {"........", "........", "........", "........", "...b....", "..w.....", "........", "W......."}, {}},
    };
    for (const auto& c : cases) {
        CheckersGameState g = Position(c.rows);
        std::vector<checkersMoveOption> want;
        for (const char* l : c.landings) want.push_back({Sq(l), Sq("d4")});
        // Captures are asked for directly, because LegalMovesFrom falls back to quiet steps when
        // there are none: in "two in a row" it would list b2 and c3 instead of nothing.
        auto caps = g.captureMoveOptions(Sq("a1"));
        EXPECT_EQ(caps, want) << c.name;
    }
}

TEST(CheckersGame, CaptureIsCompulsory) {
    const CheckersGameState start = Position({".b......", "........", "........", "........", "...b....", "..w...w.", "........", "........"});
    EXPECT_TRUE(start.LegalMovesFrom(Sq("g3")).empty());
    EXPECT_EQ(Destinations(start, Sq("c3")), (std::vector<CheckersPos>{Sq("e5")}));
    struct Case {
        const char* from;
        const char* to;
        Error err;
    };
    // The error depends on what is wrong. A quiet step that would be legal without the capture
    // gives MustCapture, even for the capturing piece itself (c3-b4). A target the piece cannot
    // reach gives InvalidMove, and a start square that is empty or holds a black piece gives
    // NoPiece.
    const Case refused[] = {
        {"g3", "f4", ErrCheckersMustCapture}, {"g3", "h4", ErrCheckersMustCapture},
        {"c3", "b4", ErrCheckersMustCapture}, {"g3", "g5", ErrCheckersInvalidMove},
        {"g3", "e5", ErrCheckersInvalidMove}, {"c3", "c4", ErrCheckersInvalidMove},
        {"e4", "f5", ErrCheckersNoPiece},     {"d4", "c3", ErrCheckersNoPiece},
        {"b8", "c7", ErrCheckersNoPiece},
    };
    for (const auto& c : refused) {
        CheckersGameState g = start;
        EXPECT_EQ(g.Move(Sq(c.from), Sq(c.to)), c.err) << c.from << "-" << c.to;
        EXPECT_EQ(g, start) << "refused move changed the state";
    }
    CheckersGameState g = start;
    // Squares off the board must be refused before the board is indexed with them; a bad start
    // counts as having no piece.
    EXPECT_EQ(g.Move(Sq("c3"), CheckersPos{-1, 9}), ErrCheckersInvalidMove);
    EXPECT_EQ(g.Move(CheckersPos{9, -1}, Sq("c3")), ErrCheckersNoPiece);
    EXPECT_TRUE(g.LegalMovesFrom(CheckersPos{8, 8}).empty());
    EXPECT_EQ(g, start);
}

TEST(CheckersGame, ChainsGoOnWithTheSamePieceAndRemoveEachVictimAtOnce) {
    // The king's last jump crosses c3, whose piece its first jump took.
    CheckersGameState g = Position({"........", "........", "........", "........", ".b...b..", "..b.....", ".....b.w", "W......."});
    // Starts above zero so that the reset by the first jump can be seen.
    g.MovesSinceCapture = 7;

    // The king takes c3 and chooses e5 out of five landing squares, because from there f4 can be
    // taken next. The whole chain is a1-e5-g3-e1-a5 and takes c3, f4, f2 and b4.
    ASSERT_EQ(g.Move(Sq("a1"), Sq("e5")), nullptr);
    EXPECT_EQ(g.Turn, CheckersWhite);
    EXPECT_EQ(g.ChainPos, Sq("e5"));
    EXPECT_EQ(g.MovesSinceCapture, 0);
    EXPECT_FALSE(g.At(Sq("c3")));

    const CheckersGameState mid = g;
    // During a chain another piece gets MustContinue, while a quiet step by the chaining piece
    // itself is InvalidMove.
    EXPECT_EQ(g.Move(Sq("h2"), Sq("g3")), ErrCheckersMustContinue);
    EXPECT_EQ(g.Move(Sq("e5"), Sq("d6")), ErrCheckersInvalidMove);
    EXPECT_EQ(g, mid);
    EXPECT_TRUE(g.LegalMovesFrom(Sq("h2")).empty());
    EXPECT_EQ(Destinations(g, Sq("e5")), (std::vector<CheckersPos>{Sq("g3")}));

    ASSERT_EQ(g.Move(Sq("e5"), Sq("g3")), nullptr);
    EXPECT_EQ(g.ChainPos, Sq("g3"));
    ASSERT_EQ(g.Move(Sq("g3"), Sq("e1")), nullptr);
    EXPECT_EQ(g.ChainPos, Sq("e1"));
    // The way from e1 to b4 runs over d2 and c3. If victims stayed on the board until the end of
    // the chain, c3 would block this jump and the chain would stop here.
    EXPECT_EQ(Destinations(g, Sq("e1")), (std::vector<CheckersPos>{Sq("a5")}));
    ASSERT_EQ(g.Move(Sq("e1"), Sq("a5")), nullptr);
    // Black has nothing left: the turn passes and White has won.
    EXPECT_FALSE(g.ChainPos);
    EXPECT_EQ(g.Turn, CheckersBlack);
    ASSERT_TRUE(g.Result);
    EXPECT_FALSE(g.Result->Draw);
    EXPECT_EQ(g.Result->Winner, CheckersWhite);
}

TEST(CheckersGame, CrowningBySimpleMovePassesTheTurn) {
    struct Case {
        CheckersColor color;
        const char* from;
        const char* to;
    };
    const Case cases[] = {{CheckersWhite, "c7", "b8"}, {CheckersWhite, "c7", "d8"}, {CheckersBlack, "f2", "e1"}};
    for (const auto& c : cases) {
        // The men on a5 and g1 give each side a piece that can still move after the crowning;
        // without them the step would end the game and the check on Result would fail.
        CheckersGameState g = Position({"........", "........", "........", "b.......", "........", "........", "........", "......w."}, c.color);
        g.At(Sq(c.from)) = CheckersPiece{c.color, false};
        ASSERT_EQ(g.Move(Sq(c.from), Sq(c.to)), nullptr) << c.from << "-" << c.to;
        ASSERT_TRUE(g.At(Sq(c.to)));
        EXPECT_TRUE(g.At(Sq(c.to))->King);
        EXPECT_EQ(g.Turn, Opponent(c.color));
        EXPECT_EQ(g.MovesSinceCapture, 1);
        EXPECT_FALSE(g.Result);
    }
}

TEST(CheckersGame, CrownedMidChainCapturesOnAsAKing) {
    CheckersGameState g = Position({".......b", "..b.....", "...w....", "........", ".....b..", "........", "........", "........"});
    // A man on b8 would have nothing next to it to take, so the chain goes on only because the new
    // king can reach f4 at once.
    ASSERT_EQ(g.Move(Sq("d6"), Sq("b8")), nullptr);
    ASSERT_TRUE(g.At(Sq("b8"))->King);
    EXPECT_EQ(g.ChainPos, Sq("b8"));
    EXPECT_EQ(g.Turn, CheckersWhite);
    // Long range, over the squares just vacated and just captured.
    const std::vector<checkersMoveOption> want = {{Sq("g3"), Sq("f4")}, {Sq("h2"), Sq("f4")}};
    EXPECT_EQ(g.LegalMovesFrom(Sq("b8")), want);
    ASSERT_EQ(g.Move(Sq("b8"), Sq("h2")), nullptr);
    EXPECT_EQ(g.Turn, CheckersBlack);
    EXPECT_FALSE(g.ChainPos);
}

// The count is raised before it is tested, and the draw is tested before the lack of steps. From
// 59 the step makes 60 and draws although Black is stuck; from 58 it makes 59 and White wins. From
// 60 it makes 61, which shows the limit is "60 or more" and not exactly 60.
TEST(CheckersGame, SixtiethQuietStepDrawsBeforeTheLossIsTested) {
    // Black's only man on a7 is stuck once White has moved.
    const auto rows = std::array<const char*, 8>{"........", "b.......", ".w......", "..w.....", "........", "........", ".......w", "........"};
    struct Case {
        int64_t before;
        bool draw;
    };
    for (const Case c : {Case{59, true}, Case{58, false}, Case{60, true}}) {
        CheckersGameState g = Position(rows);
        g.MovesSinceCapture = c.before;
        ASSERT_EQ(g.Move(Sq("h2"), Sq("g3")), nullptr);
        ASSERT_TRUE(g.Result) << c.before;
        EXPECT_EQ(g.Result->Draw, c.draw) << c.before;
        if (!c.draw) {
            EXPECT_EQ(g.Result->Winner, CheckersWhite);
        }
    }
    // A capture resets the count.
    CheckersGameState g = Position({"........", "b.......", "........", "....b...", "...w....", "........", "........", "........"});
    g.MovesSinceCapture = 59;
    // Taking e5 would have been the sixtieth step, but the count goes back to 0. Black's man on a7
    // can still move, so the game goes on.
    ASSERT_EQ(g.Move(Sq("d4"), Sq("f6")), nullptr);
    EXPECT_EQ(g.MovesSinceCapture, 0);
    EXPECT_FALSE(g.Result);
}

// A side that has pieces left but no step on its turn loses; there is no stalemate draw.
TEST(CheckersGame, NoStepLosesAndAFinishedGameRefusesEverything) {
    CheckersGameState g = Position({"........", "........", "........", "........", "........", "b.......", ".w......", "..w...w."});
    // Black's man on a3 can neither step to b2 nor jump it (c1 is taken): Black loses at once.
    ASSERT_EQ(g.Move(Sq("g1"), Sq("h2")), nullptr);
    ASSERT_TRUE(g.Result);
    EXPECT_EQ(g.Result->Winner, CheckersWhite);
    const CheckersGameState over = g;
    EXPECT_TRUE(g.LegalMovesFrom(Sq("h2")).empty());
    EXPECT_TRUE(g.LegalMovesFrom(Sq("a3")).empty());
    // GameOver is tested before the piece or the turn is looked at, so both colours get the same
    // answer.
    EXPECT_EQ(g.Move(Sq("a3"), Sq("b2")), ErrCheckersGameOver);
    EXPECT_EQ(g.Move(Sq("h2"), Sq("g3")), ErrCheckersGameOver);
    EXPECT_EQ(g, over);
}

}  // namespace
}  // namespace kb
