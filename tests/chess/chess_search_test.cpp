// The fast generator and search against the reference engine and search.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "chess/chess_bot.h"
#include "chess/chess_fast.h"
#include "chess/chess_game.h"
#include "chess_test_util.h"
#include "base/random.h"

namespace kb {
namespace {

using chesstest::Fen;

const char* kiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
const char* rookEndgame = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1";

// Positions of the chess tests: mates, stalemates, pins, castling, en passant, promotions.
const char* const kFixtures[] = {
    "7k/8/8/8/8/2r5/1q6/7K b - - 0 1",
    // h3xh2 wins the queen but stalemates: the bishop on b1 is pinned.
    "4k3/8/8/8/8/7r/7Q/KB4r1 b - - 0 1",
    "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
    "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1",
    "8/8/8/KPp4r/8/8/8/7k w - c6 0 1",
    "3r4/4P3/8/8/8/8/k7/4K3 w - - 0 1",
    "4k3/8/8/8/8/8/8/3rKB2 w - - 5 1",
    "k7/8/1K6/8/8/8/8/7R w - - 149 1",
    // Black's one move is the pawn's: h1h4 blocks it and stalemates.
    "k7/8/1K6/4B2p/8/8/8/7R w - - 0 1",
    // d7d5 checks, and e5xd6 en passant is White's one reply.
    "5r1k/3p4/2p5/2p1P3/4K3/r7/1P5P/8 b - - 0 1",
    "3rr1k1/5ppp/8/3Q4/8/8/6PP/7K b - - 0 1",
    "7K/5k2/8/8/8/8/8/6q1 b - - 0 1",
    "k7/8/8/8/8/8/1r6/K7 w - - 0 1",
    "k7/8/8/8/8/8/8/K6n b - - 0 1",
    "8/8/8/8/8/2k3q1/8/3K4 b - - 0 1",
    "4q3/8/5k1K/8/8/8/8/8 b - - 0 1",
    "4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1",
    "4k3/8/8/8/8/2N5/3PPP2/r3K3 w - - 0 1",
    "4k3/8/8/8/8/8/p7/4K3 b - - 0 1",
    "r3k2r/8/8/8/8/8/6b1/R3K2R b KQkq - 0 1",
    "r3k2r/8/8/8/8/8/7R/R3K3 w Qkq - 0 1",
    "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
    "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    kiwipete,
    rookEndgame,
};

// Counts the move sequences of the given length by walking the reference engine, copying the state
// for each step. At depth 1 the steps are counted without being played, since each would add
// exactly 1. Depth must not be negative.
uint64_t plainPerft(const ChessGameState& s, int depth) {
    if (depth == 0) return 1;
    uint64_t n = 0;
    for (const auto& step : legalChessSteps(s, s.Turn)) {
        if (depth == 1) {
            n++;
            continue;
        }
        ChessGameState next = s;
        next.Move(step.From, step.To);
        n += plainPerft(next, depth - 1);
    }
    return n;
}

TEST(ChessPerft, KnownCounts) {
    struct Case {
        const char* fen;
        std::vector<uint64_t> counts;  // depth 1, 2, ...
    };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {20, 400, 8902, 197281}},
        {kiwipete, {48, 2039, 97862}},
        // En passant that would uncover a check along the rank, and pins.
        {rookEndgame, {14, 191, 2812, 43238}},
    };
    for (const auto& c : cases)
        for (size_t d = 0; d < c.counts.size(); d++)
            EXPECT_EQ(chessPerft(Fen(c.fen), int(d + 1)), c.counts[d]) << c.fen << " depth " << d + 1;
    EXPECT_EQ(plainPerft(NewChessGame(), 3), 8902u);
    EXPECT_EQ(plainPerft(Fen(kiwipete), 2), 2039u);
}

// Published counts of checks and mates at the last ply (no promotion that deep, so the
// queen-only rule changes nothing): the bot's way of telling checks and mates from the move.
TEST(ChessPerft, KnownChecksAndMates) {
    struct Case {
        const char* fen;
        int depth;
        ChessPerftCounts counts;
    };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3, {8902, 12, 0, 0}},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4, {197281, 469, 8, 0}},
        {kiwipete, 2, {2039, 3, 0, 0}},
        {kiwipete, 3, {97862, 993, 1, 0}},
        {rookEndgame, 3, {2812, 267, 0, 0}},
        {rookEndgame, 4, {43238, 1680, 17, 0}},
    };
    for (const auto& c : cases) {
        const ChessPerftCounts got = chessPerftCounts(Fen(c.fen), c.depth);
        EXPECT_EQ(got.Nodes, c.counts.Nodes) << c.fen << " depth " << c.depth;
        EXPECT_EQ(got.Checks, c.counts.Checks) << c.fen << " depth " << c.depth;
        EXPECT_EQ(got.Mates, c.counts.Mates) << c.fen << " depth " << c.depth;
    }
}

TEST(ChessPerft, QueenOnlyPromotionAndEnPassantPositions) {
    // Hand-counted first plies: promotions count once each (always a queen).
    EXPECT_EQ(chessPerft(Fen("3r4/4P3/8/8/8/8/k7/4K3 w - - 0 1"), 1), 2u + 3u);
    // The pawn has e6 and the en passant capture on d6; the king on e1 has d1, f1, d2, e2 and f2.
    EXPECT_EQ(chessPerft(Fen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1"), 1), 2u + 5u);
    // Promotions come up early in several of these, where counts that allow four pieces would not
    // fit, so the two generators are compared with each other instead.
    const char* fens[] = {
        "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "8/8/8/KPp4r/8/8/8/7k w - c6 0 1",
    };
    for (const char* fen : fens)
        for (int d = 1; d <= 2; d++) EXPECT_EQ(chessPerft(Fen(fen), d), plainPerft(Fen(fen), d)) << fen << " " << d;
}

// A double step that lands beside an enemy pawn, offering en passant.
bool offersEnPassant(const ChessGameState& s, const chessMoveStep& st) {
    // Read before the step is played, while the pawn is still on st.From. The piece is
    // dereferenced unchecked, so st must start from an occupied square.
    const auto& p = s.at(st.From);
    if (p->Type != ChessPawn || std::abs(st.To.Row - st.From.Row) != 2) return false;
    for (int64_t dc : {-1, 1}) {
        // A pawn landing on the a- or h-file has only one neighbour, so the bounds test has to
        // come before the board is read.
        const ChessPos side{st.To.Row, st.To.Col + dc};
        if (side.inBounds() && s.at(side) == ChessPiece{Opponent(p->Color), ChessPawn}) return true;
    }
    return false;
}

// An ordinary king step changes the column by at most 1, so a difference of 2, as in e1g1 (4 to
// 6), can only be castling.
bool isCastling(const ChessGameState& s, const chessMoveStep& st) {
    return s.at(st.From)->Type == ChessKing && std::abs(st.To.Col - st.From.Col) == 2;
}

// Positions from seeded random play that leans towards pawn moves (so games reach
// promotions), developing the back rank (castling) and double steps beside enemy pawns
// (en passant). Every position that offers castling or en passant is kept; finished games
// are left out.
std::vector<ChessGameState> randomPositions(size_t count, uint64_t seed) {
    // Adding, dropping or reordering a draw from rng shifts all later ones and yields a different
    // set of positions for the same seed.
    Rng rng(seed);
    std::vector<ChessGameState> out;
    // The list must not be empty. The callers test the filtered lists first, and steps has entries
    // as long as the game has no Result.
    auto pickFrom = [&](const std::vector<chessMoveStep>& v) { return v[size_t(rng.Intn(int64_t(v.size())))]; };
    while (out.size() < count) {
        ChessGameState s = NewChessGame();
        bool offered = false;
        for (int ply = 0; ply < 240 && !s.Result && out.size() < count; ply++) {
            const auto steps = legalChessSteps(s, s.Turn);
            std::vector<chessMoveStep> pawns, offers, develop, castles;
            const int64_t home = s.Turn == ChessWhite ? 7 : 0;
            for (const auto& st : steps) {
                const ChessPieceType t = s.at(st.From)->Type;
                if (t == ChessPawn) pawns.push_back(st);
                if (offersEnPassant(s, st)) offers.push_back(st);
                if (st.From.Row == home && t != ChessKing && t != ChessRook) develop.push_back(st);
                if (isCastling(s, st)) castles.push_back(st);
            }
            // offered was set on the previous ply, so the position stored here is the one in which
            // the en passant reply is available. The random draw happens only when neither special
            // case applies.
            if (offered || !castles.empty() || (ply >= 4 && rng.Intn(4) == 0)) out.push_back(s);
            // Each later line may overwrite the pick, so castling has the last word: when
            // available it is forced half the time, whatever was chosen before.
            chessMoveStep pick = pickFrom(steps);
            if (!pawns.empty() && rng.Intn(3) == 0) pick = pickFrom(pawns);
            if (ply < 20 && !develop.empty() && rng.Intn(2) == 0) pick = pickFrom(develop);
            if (!offers.empty() && rng.Intn(2) == 0) pick = pickFrom(offers);
            if (!castles.empty() && rng.Intn(2) == 0) pick = pickFrom(castles);
            // Must run before s.Move, which empties the square the pawn is read from.
            offered = offersEnPassant(s, pick);
            s.Move(pick.From, pick.To);
        }
    }
    return out;
}

// The same counts from the reference engine. A decided game is played on, as the fast count
// does.
void plainPerftCounts(const ChessGameState& s, int depth, ChessPerftCounts& out) {
    for (const auto& step : legalChessSteps(s, s.Turn)) {
        ChessGameState next = s;
        next.Move(step.From, step.To);
        next.Result.reset();
        if (depth > 1) {
            plainPerftCounts(next, depth - 1, out);
            continue;
        }
        const bool check = next.inCheck(next.Turn), reply = next.hasAnyLegalMove(next.Turn);
        out.Nodes++;
        out.Checks += check;
        out.Mates += check && !reply;
        out.Stalemates += !check && !reply;
    }
}

// Counts positions, not moves: one with both castlings available adds 1.
struct Coverage {
    int castling = 0, enPassant = 0, promotion = 0, check = 0;
};

Coverage coverageOf(const std::vector<ChessGameState>& positions) {
    Coverage cov;
    for (const auto& s : positions) {
        bool c = false, e = false, p = false;
        for (int64_t r = 0; r < 8; r++)
            for (int64_t col = 0; col < 8; col++)
                for (const auto& o : s.LegalMovesFrom({r, col})) {
                    c |= o.IsCastleKingside || o.IsCastleQueenside;
                    e |= o.IsEnPassant;
                    p |= o.IsPromotion;
                }
        cov.castling += c;
        cov.enPassant += e;
        cov.promotion += p;
        cov.check += s.inCheck(s.Turn);
    }
    return cov;
}

// Fast and plain search agree on the move, its score and the positions visited.
testing::AssertionResult sameSearch(const ChessGameState& s, int64_t depth) {
    const ChessBot bot{depth};
    const auto plain = plainChessSearch(bot, s);
    const auto fast = fastChessSearch(bot, s);
    if (plain.Found == fast.Found && plain.Step == fast.Step && plain.Score == fast.Score && plain.Nodes == fast.Nodes)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "depth " << depth << ": plain " << ChessSquareName(plain.Step.From)
                                       << ChessSquareName(plain.Step.To) << " " << plain.Score << " " << plain.Nodes
                                       << " nodes, fast " << ChessSquareName(fast.Step.From)
                                       << ChessSquareName(fast.Step.To) << " " << fast.Score << " " << fast.Nodes
                                       << " nodes";
}

// Every position of the chess tests, at every depth up to 3 (4 where the plain search is
// quick), and positions from random games at one depth each; stops at the first difference.
TEST(ChessSearch, FastMatchesPlainOnRandomPositions) {
    auto positions = randomPositions(360, 20240611);
    const Coverage cov = coverageOf(positions);
    EXPECT_GE(cov.castling, 10);
    EXPECT_GE(cov.enPassant, 5);
    EXPECT_GE(cov.promotion, 5);
    EXPECT_GE(cov.check, 10);
    for (size_t i = 0; i < positions.size(); i++)
        ASSERT_TRUE(sameSearch(positions[i], int64_t(1 + i % 3))) << "random position " << i;
    // One ply from the leaves the fast search scores most moves without playing them: more
    // positions at depth 2, where every root move leads to such a node.
    const auto more = randomPositions(400, 99);
    for (size_t i = 0; i < more.size(); i++) ASSERT_TRUE(sameSearch(more[i], 2)) << "random position " << i;
    for (const char* fen : kFixtures) {
        const ChessGameState s = Fen(fen);
        int pieces = 0;
        for (const auto& row : s.Board)
            for (const auto& p : row) pieces += p.has_value();
        for (int64_t depth = 1; depth <= (pieces <= 6 ? 4 : 3); depth++) ASSERT_TRUE(sameSearch(s, depth)) << fen;
    }
}

TEST(ChessSearch, FastGeneratorMatchesPlainOnRandomPositions) {
    // Depth 2 also covers the replies, so a wrong state after the first move is caught as well as
    // a wrong first list.
    const auto positions = randomPositions(60, 77);
    for (size_t i = 0; i < positions.size(); i++)
        EXPECT_EQ(chessPerft(positions[i], 2), plainPerft(positions[i], 2)) << i;
}

// Checks, mates and stalemates one and two plies on, told from the move by the fast code and
// by playing it in the reference; endings with few pieces have the fewest replies.
TEST(ChessSearch, FastReplyCountsMatchPlainOnRandomPositions) {
    auto positions = randomPositions(150, 4242);
    for (const char* fen : kFixtures) positions.push_back(Fen(fen));
    ChessPerftCounts total;
    for (size_t i = 0; i < positions.size(); i++)
        for (int depth = 1; depth <= 2; depth++) {
            ChessPerftCounts want;
            plainPerftCounts(positions[i], depth, want);
            const ChessPerftCounts got = chessPerftCounts(positions[i], depth);
            ASSERT_TRUE(got == want) << "position " << i << " depth " << depth << ": nodes " << got.Nodes << "/"
                                     << want.Nodes << " checks " << got.Checks << "/" << want.Checks << " mates "
                                     << got.Mates << "/" << want.Mates << " stalemates " << got.Stalemates << "/"
                                     << want.Stalemates;
            total.Checks += want.Checks;
            total.Mates += want.Mates;
            total.Stalemates += want.Stalemates;
        }
    // The positions reach all three, or the comparison proves little.
    EXPECT_GE(total.Checks, 500u);
    EXPECT_GE(total.Mates, 20u);
    EXPECT_GE(total.Stalemates, 5u);
}

TEST(ChessSearch, UnreachablePositionsUseTheReference) {
    // No black king; and Black in check with White to move (the king could be taken).
    for (const char* fen : {"8/8/8/8/8/8/4P3/4K3 w - - 0 1", "4k3/8/8/8/8/8/8/4RK2 w - - 0 1"}) {
        const ChessGameState s = Fen(fen);
        const ChessBot bot{2};
        const auto plain = plainChessSearch(bot, s);
        const auto fast = fastChessSearch(bot, s);
        EXPECT_TRUE(fast.Found) << fen;
        EXPECT_EQ(plain.Step, fast.Step) << fen;
        EXPECT_EQ(plain.Score, fast.Score) << fen;
        EXPECT_EQ(plain.Nodes, fast.Nodes) << fen;
        // chessPerft answers 0 for such positions although the search finds a step, so a zero here
        // does not mean that the side to move is stuck.
        EXPECT_EQ(chessPerft(s, 1), 0u) << fen;
    }
}

}  // namespace
}  // namespace kb
