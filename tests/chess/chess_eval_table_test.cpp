// Every piece value and the centre bonus on every kind of square, for both colours, in the
// reference evaluation and in the fast search's leaf scores.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "chess/chess_bot.h"
#include "chess_test_util.h"
#include "chess/chess_fast.h"

namespace kb {
namespace {

using chesstest::Fen;

// Kings on h1 (row 7, column 7: bonus −2) and a8 (row 0, column 0: bonus 0).
constexpr int64_t kKings = -2;

// The FEN of eight rows of pieces ('.' for an empty square), then the given tail.
std::string fenOf(const std::string (&rows)[8], const char* tail) {
    std::string fen;
    for (int r = 0; r < 8; ++r) {
        int empty = 0;
        for (char ch : rows[r]) {
            if (ch == '.') {
                ++empty;
                continue;
            }
            if (empty) fen += std::to_string(empty), empty = 0;
            fen += ch;
        }
        if (empty) fen += std::to_string(empty);
        if (r < 7) fen += '/';
    }
    return fen + tail;
}

// A FEN with the two kings and one piece on the given square (row 0 is rank 8).
std::string withPiece(char piece, int row, int col) {
    std::string rows[8];
    for (int r = 0; r < 8; ++r) rows[r] = "........";
    rows[0][0] = 'k';
    rows[7][7] = 'K';
    rows[size_t(row)][size_t(col)] = piece;
    return fenOf(rows, " w - - 0 1");
}

TEST(ChessEvalTable, EveryPieceValueAndCentreBonus) {
    const struct {
        char white;
        int64_t value;
    } pieces[] = {{'P', 100}, {'N', 320}, {'B', 330}, {'R', 500}, {'Q', 900}};
    // Squares that give every bonus from 6 down to −1 (pawns stay off the back rows).
    const struct {
        int row, col;
        int64_t bonus;
    } squares[] = {
        {3, 3, 6}, {4, 4, 4}, {3, 4, 5}, {2, 3, 5}, {1, 1, 2}, {6, 6, 0}, {3, 0, 3},
        {4, 7, 1}, {6, 7, -1}, {1, 6, 1}, {5, 2, 3}, {7, 0, -1}, {0, 7, -1}, {7, 3, 2},
    };
    for (const auto& p : pieces) {
        for (const auto& sq : squares) {
            const bool backRow = sq.row == 0 || sq.row == 7;
            if (p.white == 'P' && backRow) continue;
            for (bool black : {false, true}) {
                const char piece = black ? char(std::tolower(p.white)) : p.white;
                const std::string fen = withPiece(piece, sq.row, sq.col);
                SCOPED_TRACE(fen);
                const ChessGameState s = Fen(fen);
                const int64_t own = p.value + sq.bonus;
                const int64_t white = kKings + (black ? -own : own);
                EXPECT_EQ(evaluateChess(s, ChessWhite), white);
                EXPECT_EQ(evaluateChess(s, ChessBlack), -white);
            }
        }
    }
}

TEST(ChessEvalTable, KingsAreWorthOnlyTheirSquare) {
    // Bare kings are a draw by material, so no Result is set by the position itself.
    const struct {
        const char* fen;
        int64_t white;
    } rows[] = {
        {"8/8/8/3K4/8/8/8/k7 w - - 0 1", 6 - (6 - 4 - 3)},    // d5 against a1
        {"7K/8/8/8/8/8/8/k7 w - - 0 1", (6 - 3 - 4) - (6 - 4 - 3)},  // h8 against a1
        {"8/8/8/8/4k3/8/8/K7 w - - 0 1", (6 - 4 - 3) - (6 - 1 - 1)},  // a1 against e4
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.fen);
        EXPECT_EQ(evaluateChess(Fen(r.fen), ChessWhite), r.white);
    }
    // Two kings always cancel; a lone king on a board built by hand shows its value is 0.
    ChessGameState lone;
    lone.Board[3][3] = ChessPiece{ChessBlack, ChessKing};
    EXPECT_EQ(evaluateChess(lone, ChessBlack), 6);
}

TEST(ChessEvalTable, TerminalScores) {
    ChessGameState s = Fen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    s.Result = ChessResult{ChessWhite, true, false, ""};
    EXPECT_EQ(evaluateChess(s, ChessWhite), 1000000);
    EXPECT_EQ(evaluateChess(s, ChessBlack), -1000000);
    s.Result = ChessResult{ChessWhite, false, true, "stalemate"};
    EXPECT_EQ(evaluateChess(s, ChessWhite), 0);
    EXPECT_EQ(evaluateChess(s, ChessBlack), 0);
}

// At depth 1 the bot's score is the evaluation of the position after its move, so each
// piece value and bonus shows in the fast search as in the reference one (a pawn beside each
// minor piece keeps the material sufficient).
TEST(ChessEvalTable, OnePlySearchScoresAreTheEvaluation) {
    const char* fens[] = {
        "k7/8/8/8/8/8/8/6QK b - - 0 1",  "k7/1p6/8/8/8/8/8/7K b - - 0 1", "k7/7p/2n5/8/8/8/8/7K b - - 0 1",
        "k7/7p/8/3b4/8/8/8/7K b - - 0 1", "k7/8/8/8/r7/8/8/7K b - - 0 1",  "k7/8/8/8/8/5q2/8/7K b - - 0 1",
        "k7/7p/8/8/3N4/8/8/7K b - - 0 1", "k7/7p/8/2B5/8/8/8/7K b - - 0 1", "k7/8/8/8/8/8/4R3/7K b - - 0 1",
        "k7/8/8/8/8/8/1P6/7K b - - 0 1",
    };
    const ChessBot bot{1};
    for (const char* fen : fens) {
        SCOPED_TRACE(fen);
        const ChessGameState s = Fen(fen);
        int64_t best = INT64_MIN;
        for (const chessMoveStep& st : legalChessSteps(s, ChessBlack)) {
            ChessGameState child = cloneChess(s);
            child.Move(st.From, st.To);
            best = std::max(best, evaluateChess(child, ChessBlack));
        }
        EXPECT_EQ(fastChessSearch(bot, s).Score, best);
        EXPECT_EQ(plainChessSearch(bot, s).Score, best);
    }
}

// Every piece of either colour on every square it may stand on, left still while the other
// side moves once: the fast search's leaf score for that square is the reference's.
TEST(ChessEvalTable, FastSearchScoresEveryPieceOnEverySquare) {
    const ChessBot bot{1};
    int compared = 0;
    for (const bool whitePiece : {true, false}) {
        for (const char type : {'P', 'N', 'B', 'R', 'Q'}) {
            for (int row = 0; row < 8; ++row) {
                for (int col = 0; col < 8; ++col) {
                    if (type == 'P' && (row == 0 || row == 7)) continue;
                    // Kings on a8 and h1; the side to move keeps a pawn so the material suffices.
                    const int pawnRow = whitePiece ? 1 : 6, pawnCol = whitePiece ? 7 : 0;
                    if ((row == 0 && col == 0) || (row == 7 && col == 7) || (row == pawnRow && col == pawnCol)) continue;
                    std::string rows[8];
                    for (auto& r : rows) r = "........";
                    rows[0][0] = 'k';
                    rows[7][7] = 'K';
                    rows[pawnRow][pawnCol] = whitePiece ? 'p' : 'P';
                    rows[row][col] = whitePiece ? type : char(std::tolower(type));
                    const std::string fen = fenOf(rows, whitePiece ? " b - - 0 1" : " w - - 0 1");
                    const auto parsed = ChessFromFEN(fen);
                    if (!parsed) continue;
                    SCOPED_TRACE(fen);
                    const auto fast = fastChessSearch(bot, *parsed);
                    const auto plain = plainChessSearch(bot, *parsed);
                    ASSERT_EQ(fast.Score, plain.Score);
                    ASSERT_EQ(fast.Step.From, plain.Step.From);
                    ASSERT_EQ(fast.Step.To, plain.Step.To);
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 500);
}

}  // namespace
}  // namespace kb
