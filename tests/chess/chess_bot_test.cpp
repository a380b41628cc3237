#include <string>

#include "chess/chess_bot.h"

#include <gtest/gtest.h>

#include "chess_test_util.h"
#include "chess/chess_fast.h"

namespace kb {
namespace {

using chesstest::Fen;
using chesstest::Sq;

std::string Name(const chessMoveStep& s) { return ChessSquareName(s.From) + ChessSquareName(s.To); }

TEST(ChessBot, StepsInBoardOrderThenOptionOrder) {
    const auto steps = legalChessSteps(NewChessGame(), ChessWhite);
    ASSERT_EQ(steps.size(), 20u);
    EXPECT_EQ(Name(steps[0]), "a2a3");
    EXPECT_EQ(Name(steps[1]), "a2a4");
    EXPECT_EQ(Name(steps[16]), "b1a3");
    EXPECT_EQ(Name(steps[19]), "g1h3");
    EXPECT_EQ(legalChessSteps(NewChessGame(), ChessBlack).size(), 0u) << "not Black's turn";
}

TEST(ChessBot, Evaluation) {
    // The centre bonus peaks on row 3, nearer Black's side: each black piece gains 1.
    EXPECT_EQ(evaluateChess(NewChessGame(), ChessWhite), -16);
    // A white queen on d5 (row 3, column 3) is 900 + 6; king e1 adds 1, king e8 takes 2.
    const ChessGameState s = Fen("4k3/8/8/3Q4/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(evaluateChess(s, ChessWhite), 906 + (6 - 4 - 1) - (6 - 3 - 1));
    EXPECT_EQ(evaluateChess(s, ChessBlack), -evaluateChess(s, ChessWhite));
    ChessGameState mated = NewChessGame();
    chesstest::Play(mated, {"f2f3", "e7e5", "g2g4", "d8h4"});
    EXPECT_EQ(evaluateChess(mated, ChessBlack), chessWinScore);
    EXPECT_EQ(evaluateChess(mated, ChessWhite), -chessWinScore);
}

// Black mates with c3c1 at once; at depths 3 and 4 the king's moves (first in board order)
// also force mate later, so only a score by distance makes the bot take the quick one.
TEST(ChessBot, MateInOneAtEveryDepth) {
    const ChessGameState s = Fen("7k/8/8/8/8/2r5/1q6/7K b - - 0 1");
    for (int64_t depth : {0, 1, 2, 3, 4}) {
        const ChessBot bot{depth};
        const int64_t searched = depth == 0 ? defaultChessDepth : depth;
        const auto fast = fastChessSearch(bot, s);
        EXPECT_EQ(Name(fast.Step), "c3c1") << depth;
        EXPECT_EQ(fast.Score, chessWinScore + searched - 1) << depth;
        const auto plain = plainChessSearch(bot, s);
        EXPECT_EQ(plain.Step, fast.Step) << depth;
        EXPECT_EQ(plain.Score, fast.Score) << depth;
        ChessGameState played = s;
        ASSERT_EQ(PlayFullTurn(bot, played), nullptr);
        ASSERT_TRUE(played.Result);
        EXPECT_TRUE(played.Result->Checkmate);
        EXPECT_EQ(played.Result->Winner, ChessBlack);
    }
}

TEST(ChessBot, MateBeatsWinningTheQueen) {
    // d8xd5 comes first in board order and wins the queen; e8e1 mates.
    const ChessGameState s = Fen("3rr1k1/5ppp/8/3Q4/8/8/6PP/7K b - - 0 1");
    for (int64_t depth : {1, 2, 3, 4}) EXPECT_EQ(Name(*DecideMove(ChessBot{depth}, s)), "e8e1") << depth;
}

// At every depth the bot plays step, and the position is scored a draw.
void ExpectDrawnChoice(const char* fen, const char* step) {
    for (int64_t depth : {1, 2, 3, 4}) {
        const auto res = fastChessSearch(ChessBot{depth}, Fen(fen));
        EXPECT_EQ(Name(res.Step), step) << fen << " depth " << depth;
        EXPECT_EQ(res.Score, 0) << fen << " depth " << depth;
    }
}

TEST(ChessBot, DrawsScoreZero) {
    // g1g6 stalemates; the bot mates instead (g1h2 is the first mate in step order).
    const ChessGameState s = Fen("7K/5k2/8/8/8/8/8/6q1 b - - 0 1");
    ChessGameState stalemate = s;
    chesstest::Play(stalemate, {"g1g6"});
    ASSERT_TRUE(stalemate.Result && stalemate.Result->Draw);
    EXPECT_EQ(minimaxChess(stalemate, 2, -2147483648LL, 2147483647LL, ChessBlack), 0);
    for (int64_t depth : {1, 2, 3, 4}) EXPECT_EQ(Name(*DecideMove(ChessBot{depth}, s)), "g1h2") << depth;

    // The only legal move takes the last rook: bare kings.
    ExpectDrawnChoice("k7/8/8/8/8/8/1r6/K7 w - - 0 1", "a1b2");
}

TEST(ChessBot, TiesKeepTheEarliestStep) {
    // Every move leaves king and knight against king, a draw: all score 0, and the king on a8
    // comes before the knight on h1, its first option (b7) before the others.
    ExpectDrawnChoice("k7/8/8/8/8/8/8/K6n b - - 0 1", "a8b7");
}

TEST(ChessBot, DepthZeroOrLessSearchesThree) {
    const ChessGameState s = Fen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    const auto three = fastChessSearch(ChessBot{3}, s);
    for (int64_t depth : {0, -5}) {
        const auto res = fastChessSearch(ChessBot{depth}, s);
        EXPECT_EQ(res.Step, three.Step);
        EXPECT_EQ(res.Nodes, three.Nodes);
        EXPECT_EQ(res.Score, three.Score);
    }
}

TEST(ChessBot, Deterministic) {
    const ChessGameState s = Fen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    const auto first = DecideMove(ChessBot{4}, s);
    ASSERT_TRUE(first);
    for (int i = 0; i < 3; i++) EXPECT_EQ(DecideMove(ChessBot{4}, ChessGameState(s)), first);
}

TEST(ChessBot, PlayFullTurnWithNothingToPlay) {
    ChessGameState mated = NewChessGame();
    chesstest::Play(mated, {"f2f3", "e7e5", "g2g4", "d8h4"});
    const ChessGameState before = mated;
    EXPECT_FALSE(DecideMove(ChessBot{2}, mated));
    EXPECT_EQ(PlayFullTurn(ChessBot{2}, mated), nullptr);
    EXPECT_EQ(mated, before);

    ChessGameState s = NewChessGame();
    ASSERT_EQ(PlayFullTurn(ChessBot{2}, s), nullptr);
    EXPECT_EQ(s.Turn, ChessBlack);
}

// The bot plays both sides from won endings whose mate is not yet in view. Scored without
// distance, it found the mate from here too but kept postponing it until the no-progress
// rule was one half-move away (about 149 plies); now it mates at once.
TEST(ChessBot, ConvertsKingAndQueenAgainstKing) {
    const char* starts[] = {
        "8/8/8/8/8/2k3q1/8/3K4 b - - 0 1",
        "8/6q1/8/8/8/8/k1K5/8 b - - 0 1",
        "8/8/4K2k/8/8/8/7q/8 b - - 0 1",
        "4q3/8/5k1K/8/8/8/8/8 b - - 0 1",
    };
    for (const char* fen : starts)
        for (int64_t depth : {2, 3, 4}) {
            ChessGameState s = Fen(fen);
            const ChessBot bot{depth};
            int plies = 0;
            while (!s.Result && plies < 150) {
                ASSERT_EQ(PlayFullTurn(bot, s), nullptr);
                plies++;
            }
            ASSERT_TRUE(s.Result) << fen << " depth " << depth;
            EXPECT_TRUE(s.Result->Checkmate) << fen << " depth " << depth << " ended: " << s.Result->DrawReason;
            EXPECT_EQ(s.Result->Winner, ChessBlack) << fen << " depth " << depth;
            EXPECT_LE(plies, 25) << fen << " depth " << depth;
        }
}

}  // namespace
}  // namespace kb
