/*
 * Drives the Go rules through Play, Pass and IsLegal and checks the board, the turn, the capture
 * counts, the ko reference and the final score. A position is drawn as rows of X, O and dots, a
 * move is made, and the board is read back as rows for comparison. A null result means the move
 * was accepted; otherwise the error names the reason. For refused moves a Snapshot taken
 * beforehand is compared with one taken afterwards. Scores are reached by passing twice, because
 * that ends the game and fills in Result.
 */
#include <string>
#include <type_traits>

#include "go/go_game.h"

#include <gtest/gtest.h>

#include "go_test_util.h"

namespace kb {
namespace {

using test::GoFromRows;
using test::GoRows;

// Everything a refused operation must leave alone.
struct Snapshot {
    std::vector<std::string> board;
    GoColor turn;
    int64_t passes, byBlack, byWhite;
    // Absent until the first move of a game, which is why operator== compares it with boardsEqual,
    // where two absent boards are equal.
    std::optional<GoBoard> prev;
    bool over;
    explicit Snapshot(const GoGameState& g)
        : board(GoRows(g.Board)), turn(g.Turn), passes(g.Passes), byBlack(g.CapturedByBlack),
          byWhite(g.CapturedByWhite), prev(g.previousPosition()), over(g.over()) {}
    // Result is not part of the comparison, so a test that cares about the final score has to
    // check it separately.
    bool operator==(const Snapshot& o) const {
        return board == o.board && turn == o.turn && passes == o.passes && byBlack == o.byBlack &&
               byWhite == o.byWhite && boardsEqual(prev, o.prev) && over == o.over;
    }
};

TEST(GoGame, NewGameIsEmptyWithBlackToMove) {
    const GoGameState g = NewGoGame(13);
    EXPECT_EQ(g.Size, 13);
    EXPECT_EQ(g.Board.size(), 13);
    EXPECT_EQ(boardStoneCount(g.Board, GoEmpty), 169);
    EXPECT_EQ(g.Turn, GoBlack);
    EXPECT_FALSE(g.previousPosition().has_value());
    EXPECT_FALSE(g.over());
}

TEST(GoGame, FirstMoveAnywhereThenTurnsAlternate) {
    GoGameState g = NewGoGame(9);
    ASSERT_EQ(g.Play({0, 0}), nullptr);
    EXPECT_EQ(g.Board.at(0, 0), GoBlack);
    EXPECT_EQ(g.Turn, GoWhite);
    // The ko reference is the empty board before that move.
    EXPECT_TRUE(boardsEqual(g.previousPosition(), GoBoard(9)));
    ASSERT_EQ(g.Play({8, 8}), nullptr);
    EXPECT_EQ(g.Board.at(8, 8), GoWhite);
    EXPECT_EQ(g.Turn, GoBlack);
}

TEST(GoGame, RefusedPointsChangeNothing) {
    GoGameState g = NewGoGame(9);
    ASSERT_EQ(g.Play({4, 4}), nullptr);
    const struct {
        GoPos pos;
        Error err;
    } cases[] = {
        {{-1, 0}, ErrGoOutOfBounds}, {{0, -1}, ErrGoOutOfBounds}, {{9, 0}, ErrGoOutOfBounds},
        {{0, 9}, ErrGoOutOfBounds},  {{4, 4}, ErrGoOccupied},
    };
    // The four outside points step over each side of the board once. By now it is White's turn,
    // and the occupied point holds a black stone.
    for (const auto& c : cases) {
        const Snapshot before(g);
        EXPECT_EQ(g.Play(c.pos), c.err) << c.pos.Row << "," << c.pos.Col;
        EXPECT_FALSE(g.IsLegal(c.pos));
        EXPECT_TRUE(Snapshot(g) == before);
    }
}

TEST(GoGame, Captures) {
    // Black moves in each case. In the third, the stone at (2,2) takes (1,2), (2,3), (3,2) and the
    // pair (2,0)-(2,1), five in all. The last two cases depend on order: captured stones must
    // leave the board before the new stone's liberties are counted, or the move would look like
    // suicide.
    const struct {
        const char* name;
        std::vector<std::string> rows;
        GoPos move;
        int64_t captured;
        std::vector<std::string> after;
    } cases[] = {
        {"single stone in the middle",
         {".....", "..X..", ".XO..", "..X..", "....."}, {2, 3}, 1,
         {".....", "..X..", ".X.X.", "..X..", "....."}},
        {"chain on the edge",
         {"OO...", "XXX..", ".....", ".....", "....."}, {0, 2}, 2,
         {"..X..", "XXX..", ".....", ".....", "....."}},
        {"three chains at once, one of two stones",
         {"..X..", "XXOX.", "OO.OX", "XXOX.", "..X.."}, {2, 2}, 5,
         {"..X..", "XX.X.", "..X.X", "XX.X.", "..X.."}},
        {"filling its own last liberty is legal when it captures",
         {".OX..", "OX...", "X....", ".....", "....."}, {0, 0}, 2,
         {"X.X..", ".X...", "X....", ".....", "....."}},
        {"the capturing stone's own chain lives on the freed point",
         {"XO...", "XO...", ".O...", "OX...", "X...."}, {2, 0}, 1,
         {"XO...", "XO...", "XO...", ".X...", "X...."}},
    };
    for (const auto& c : cases) {
        GoGameState g = GoFromRows(c.rows, GoBlack);
        // A nonzero start value shows that Black's captures leave White's counter alone, neither
        // adding to it nor resetting it.
        g.CapturedByWhite = 3;
        ASSERT_EQ(g.Play(c.move), nullptr) << c.name;
        EXPECT_EQ(GoRows(g.Board), c.after) << c.name;
        EXPECT_EQ(g.CapturedByBlack, c.captured) << c.name;
        EXPECT_EQ(g.CapturedByWhite, 3) << c.name;
    }
}

TEST(GoGame, WhiteCapturesCountForWhite) {
    GoGameState g = GoFromRows({"X....", "O....", ".....", ".....", "....."}, GoWhite);
    ASSERT_EQ(g.Play({0, 1}), nullptr);
    EXPECT_EQ(g.CapturedByWhite, 1);
    EXPECT_EQ(g.CapturedByBlack, 0);
    EXPECT_EQ(g.Board.at(0, 0), GoEmpty);
}

TEST(GoGame, SuicideIsRefusedAndChangesNothing) {
    // None of these moves captures anything, which is what separates them from the legal captures
    // above. In the last case Black's chain (0,0)-(0,2) would be shut in by White at (0,3) and
    // along row 1.
    const struct {
        const char* name;
        std::vector<std::string> rows;
        GoPos move;
    } cases[] = {
        {"single point eye in the corner", {".O...", "O....", ".....", ".....", "....."}, {0, 0}},
        {"single point in the middle", {".....", "..O..", ".O.O.", "..O..", "....."}, {2, 2}},
        {"filling the last liberty of its own chain", {"XX.O.", "OOO..", ".....", ".....", "....."}, {0, 2}},
    };
    for (const auto& c : cases) {
        GoGameState g = GoFromRows(c.rows, GoBlack);
        // One snapshot covers both calls below, so neither the legality check nor the refused move
        // may leave a trial stone behind.
        const Snapshot before(g);
        EXPECT_FALSE(g.IsLegal(c.move)) << c.name;
        EXPECT_EQ(g.Play(c.move), ErrGoSuicide) << c.name;
        EXPECT_TRUE(Snapshot(g) == before) << c.name;
    }
}

// . X O .
// X O . O      Black takes at (1,2); White may not retake at (1,1) at once.
// . X O .
std::vector<std::string> koRows() {
    // The white stone at (1,1) has (1,2) as its last liberty. A black stone there is itself left
    // with just the freed (1,1), and that makes the ko.
    return {".XO......", "XO.O.....", ".XO......", ".........", ".........",
            ".........", ".........", ".........", "........."};
}

TEST(GoGame, KoRetakeIsRefusedUntilAMoveElsewhere) {
    GoGameState g = GoFromRows(koRows(), GoBlack);
    ASSERT_EQ(g.Play({1, 2}), nullptr);
    ASSERT_EQ(g.CapturedByBlack, 1);

    const Snapshot before(g);
    // Retaking would bring back exactly the board that stood before Black's capture.
    EXPECT_FALSE(g.IsLegal({1, 1}));
    EXPECT_EQ(g.Play({1, 1}), ErrGoKoViolation);
    EXPECT_TRUE(Snapshot(g) == before);

    ASSERT_EQ(g.Play({8, 8}), nullptr);  // White elsewhere
    ASSERT_EQ(g.Play({8, 0}), nullptr);  // Black answers elsewhere
    // The ko reference is now the board before Black's last move, and retaking gives a different
    // board, so the ban is gone.
    EXPECT_TRUE(g.IsLegal({1, 1}));
    ASSERT_EQ(g.Play({1, 1}), nullptr);
    EXPECT_EQ(g.CapturedByWhite, 1);
    EXPECT_EQ(g.Board.at(1, 2), GoEmpty);
    // Now Black may not retake at once either.
    EXPECT_EQ(g.Play({1, 2}), ErrGoKoViolation);
}

TEST(GoGame, KoIsLiftedByAPass) {
    GoGameState g = GoFromRows(koRows(), GoBlack);
    ASSERT_EQ(g.Play({1, 2}), nullptr);
    ASSERT_EQ(g.Pass(), nullptr);        // White passes
    // After White's pass the turn is Black's, so Black has to move before White can try the
    // retake. The new stone also makes the board differ from the one before the capture.
    ASSERT_EQ(g.Play({8, 0}), nullptr);  // Black plays elsewhere
    EXPECT_EQ(g.Play({1, 1}), nullptr);
}

TEST(GoGame, TwoPassesInARowEndTheGame) {
    GoGameState g = NewGoGame(9);
    ASSERT_EQ(g.Pass(), nullptr);
    EXPECT_EQ(g.Passes, 1);
    EXPECT_EQ(g.Turn, GoWhite);
    EXPECT_FALSE(g.over());
    ASSERT_EQ(g.Play({4, 4}), nullptr);
    // A stone resets the count, so passes on either side of a move do not add up to an end.
    EXPECT_EQ(g.Passes, 0);
    ASSERT_EQ(g.Pass(), nullptr);
    EXPECT_FALSE(g.over());
    ASSERT_EQ(g.Pass(), nullptr);
    EXPECT_TRUE(g.over());
}

TEST(GoGame, Scoring) {
    // A side scores its stones plus the empty areas that touch its colour alone, and White adds
    // 7.5 komi. In the last case Black has 12 stones and 3 points, 15 in all, while White has 6
    // stones and 4 points, 17.5 with komi. Stones left on the board count as alive, so a single
    // white stone is enough to make Black's open side neutral.
    const struct {
        const char* name;
        std::vector<std::string> rows;
        double black, white;
        GoColor winner;
    } cases[] = {
        {"empty board: White by komi", {".........", ".........", ".........", ".........", ".........",
                                        ".........", ".........", ".........", "........."},
         0, 7.5, GoWhite},
        {"dame between the walls counts for nobody",
         {".X.O.", ".X.O.", ".X.O.", ".X.O.", ".X.O."}, 10, 17.5, GoWhite},
        {"a lone stone in the opponent's area makes it neutral",
         {".X...", ".X...", ".X.O.", ".X...", ".X..."}, 10, 8.5, GoBlack},
        {"stones and territory of both",
         {"XXXXX", ".X.X.", "XXXXX", "OOOOO", "..O.."}, 15, 17.5, GoWhite},
    };
    for (const auto& c : cases) {
        GoGameState g = GoFromRows(c.rows, GoBlack);
        ASSERT_EQ(g.Pass(), nullptr);
        ASSERT_EQ(g.Pass(), nullptr);
        ASSERT_TRUE(g.Result.has_value()) << c.name;
        EXPECT_DOUBLE_EQ(g.Result->BlackScore, c.black) << c.name;
        EXPECT_DOUBLE_EQ(g.Result->WhiteScore, c.white) << c.name;
        EXPECT_EQ(g.Result->Winner, c.winner) << c.name;
    }
}

TEST(GoGame, NothingIsAcceptedAfterTheEnd) {
    GoGameState g = GoFromRows({"X....", ".....", "..O..", ".....", "....."});
    ASSERT_EQ(g.Pass(), nullptr);
    ASSERT_EQ(g.Pass(), nullptr);
    // Taken after the second pass, so the comparison at the end covers only the refused calls.
    const Snapshot before(g);
    const GoResult res = *g.Result;
    EXPECT_EQ(g.Play({1, 1}), ErrGoGameOver);
    EXPECT_EQ(g.Play({0, 0}), ErrGoGameOver);  // game over is reported before occupancy
    // The end of the game is also reported ahead of the bounds check.
    EXPECT_EQ(g.Play({-1, 0}), ErrGoGameOver);
    EXPECT_EQ(g.Pass(), ErrGoGameOver);
    for (int64_t r = 0; r < 5; ++r)
        for (int64_t c = 0; c < 5; ++c) EXPECT_FALSE(g.IsLegal({r, c}));
    EXPECT_TRUE(Snapshot(g) == before);
    EXPECT_DOUBLE_EQ(g.Result->BlackScore, res.BlackScore);
}

TEST(GoGame, IsLegalAgreesWithPlayAndTouchesNothing) {
    // A position with a ko point, a suicide point (8,8) and captures.
    std::vector<std::string> rows = koRows();
    // These two black stones close off the corner (8,8), which becomes suicide for White, the side
    // to move after the capture at (1,2).
    rows[7][8] = 'X';
    rows[8][7] = 'X';
    GoGameState g = GoFromRows(rows, GoBlack);
    ASSERT_EQ(g.Play({1, 2}), nullptr);
    for (int64_t r = 0; r < 9; ++r) {
        for (int64_t c = 0; c < 9; ++c) {
            const Snapshot before(g);
            const bool legal = g.IsLegal({r, c});
            EXPECT_TRUE(Snapshot(g) == before);
            // Play runs on a copy, so all 81 points are tried from the same position.
            GoGameState copy = g;
            EXPECT_EQ(legal, copy.Play({r, c}) == nullptr) << r << "," << c;
        }
    }
    // Agreement alone would also hold if both functions were wrong in the same way, so the two
    // known illegal points are checked by name.
    EXPECT_FALSE(g.IsLegal({1, 1}));
    EXPECT_FALSE(g.IsLegal({8, 8}));
}

TEST(GoGame, GroupAndLibertiesCountsSharedLibertiesOnce) {
    const GoGameState g = GoFromRows({".....", ".XX..", ".X.O.", ".....", "....."});
    const auto [group, libs] = g.groupAndLiberties({1, 1});
    ASSERT_EQ(group.size(), 3u);
    // The search lists its starting point first.
    EXPECT_EQ(group.front(), (GoPos{1, 1}));
    // (0,1) (0,2) (1,0) (1,3) (2,0) (2,2) (3,1): (2,2) borders two stones but counts once.
    EXPECT_EQ(libs, 7);
}

TEST(GoGame, BoardsEqualTreatsAbsentPositions) {
    EXPECT_TRUE(boardsEqual(std::nullopt, std::nullopt));
    EXPECT_FALSE(boardsEqual(GoBoard(9), std::nullopt));
    // Both boards are empty, so it is the size that makes them differ.
    EXPECT_FALSE(boardsEqual(GoBoard(9), GoBoard(13)));
    GoBoard a(9);
    GoBoard b = cloneGoBoard(a);
    b.set({3, 3}, GoWhite);
    EXPECT_FALSE(boardsEqual(a, b));
    EXPECT_EQ(a.at(3, 3), GoEmpty);  // the clone is a separate copy
}

TEST(GoGame, TinyBoardsDoNotBreak) {
    GoGameState one = NewGoGame(1);
    // The single point has no neighbours, so a stone there has no liberty and nothing to capture.
    EXPECT_EQ(one.Play({0, 0}), ErrGoSuicide);
    GoGameState none = NewGoGame(0);
    EXPECT_EQ(none.Play({0, 0}), ErrGoOutOfBounds);
    ASSERT_EQ(none.Pass(), nullptr);
    ASSERT_EQ(none.Pass(), nullptr);
    // With no points on the board, White's score is the komi alone.
    EXPECT_DOUBLE_EQ(none.Result->WhiteScore, 7.5);
}

}  // namespace
}  // namespace kb
