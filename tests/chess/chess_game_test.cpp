/*
 * Exercises the chess rules by setting up a position, from the starting array or a FEN string,
 * playing moves given as square pairs, and comparing the resulting state or the list of legal
 * destinations. Destinations are compared as ordered lists, so the order in which moves are
 * generated is checked along with their legality. Legal moves exist only for the side to move, so
 * scripted games must alternate colours and leave the right side on turn before a query. Tests
 * that follow two continuations copy the state first, because a move changes it in place.
 */
#include "chess/chess_game.h"

#include <algorithm>
#include <utility>
#include <gtest/gtest.h>

#include "chess_test_util.h"

namespace kb {
namespace {

using chesstest::Dests;
using chesstest::Fen;
using chesstest::Play;
using chesstest::Sq;
using V = std::vector<std::string>;

TEST(ChessGame, InitialPosition) {
    ChessGameState s = NewChessGame();
    EXPECT_EQ(s.Turn, ChessWhite);
    // Board is indexed by row and then column, with row 0 at rank 8: [0][4] is e8 and [7][3] is
    // d1.
    EXPECT_EQ(s.Board[0][4], (ChessPiece{ChessBlack, ChessKing}));
    EXPECT_EQ(s.Board[7][3], (ChessPiece{ChessWhite, ChessQueen}));
    EXPECT_EQ(s.Board[6][0], (ChessPiece{ChessWhite, ChessPawn}));
    EXPECT_FALSE(s.EnPassantTarget);
    EXPECT_FALSE(s.Result);
    size_t total = 0;
    for (int64_t r = 0; r < 8; r++)
        for (int64_t c = 0; c < 8; c++) total += s.LegalMovesFrom({r, c}).size();
    // Eight pawns with two moves each and two knights with two each make 20. Black's pieces add
    // nothing to the sum, since it is not their turn.
    EXPECT_EQ(total, 20u);
    EXPECT_EQ(Dests(s, "b1"), (V{"a3", "c3"}));
    EXPECT_EQ(Dests(s, "e2"), (V{"e3", "e4"}));
    EXPECT_EQ(Dests(s, "e1"), V{});
    EXPECT_EQ(Dests(s, "e7"), V{}) << "not the side to move";
    EXPECT_EQ(Dests(s, "e4"), V{}) << "empty square";
}

// A position, the square of one piece, and its legal destinations in the exact order they are
// generated.
struct PieceCase {
    const char* fen;
    const char* square;
    V dests;
};

// Sliders and the king go through the diagonals first (up-left, up-right, down-left, down-right),
// then up, down, left and right. A pawn lists its single step, its double step, then captures from
// the a-file side. The bot keeps the earliest of equally scored steps, so reordering the
// generation can change its play as well as fail here.
TEST(ChessGame, EachPieceMovesInGenerationOrder) {
    const PieceCase cases[] = {
        {"4k3/8/8/8/3N4/8/8/4K3 w - - 0 1", "d4", {"c6", "e6", "b5", "f5", "b3", "f3", "c2", "e2"}},
        {"4k3/8/8/8/8/8/8/N3K3 w - - 0 1", "a1", {"b3", "c2"}},
        // Own piece ends a ray before it, an enemy piece is taken and ends it.
        {"4k3/8/5P2/8/3B4/8/1n6/4K3 w - - 0 1", "d4", {"c5", "b6", "a7", "e5", "c3", "b2", "e3", "f2", "g1"}},
        {"4k3/8/8/3p4/3R1N2/8/8/4K3 w - - 0 1", "d4", {"d5", "d3", "d2", "d1", "c4", "b4", "a4", "e4"}},
        {"4k3/8/8/8/3Q4/8/8/4K3 w - - 0 1", "d4",
         {"c5", "b6", "a7", "e5", "f6", "g7", "h8", "c3", "b2", "a1", "e3", "f2", "g1",
          "d5", "d6", "d7", "d8", "d3", "d2", "d1", "c4", "b4", "a4", "e4", "f4", "g4", "h4"}},
        {"7k/8/8/8/3K4/8/8/8 w - - 0 1", "d4", {"c5", "e5", "c3", "e3", "d5", "d3", "c4", "e4"}},
        {"4k3/8/8/8/8/2p1p3/3P4/4K3 w - - 0 1", "d2", {"d3", "d4", "c3", "e3"}},
        {"4k3/3p4/2P1P3/8/8/8/8/4K3 b - - 0 1", "d7", {"d6", "d5", "c6", "e6"}},
        {"4k3/8/8/8/8/3b4/3P4/4K3 w - - 0 1", "d2", {}},
        {"4k3/8/8/8/3b4/8/3P4/4K3 w - - 0 1", "d2", {"d3"}},
        {"4k3/8/8/8/8/3P4/8/4K3 w - - 0 1", "d3", {"d4"}},
    };
    // The blocked pawns show that a double step needs both squares free: a bishop on d3 leaves the
    // d2 pawn nothing, one on d4 leaves it d3.
    for (const auto& c : cases) EXPECT_EQ(Dests(Fen(c.fen), c.square), c.dests) << c.fen;
}

TEST(ChessGame, PinsAndChecksFilterMoves) {
    const PieceCase cases[] = {
        // A bishop pinned on a file has nothing; a rook pinned there keeps the file.
        {"4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", "e2", {}},
        {"4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1", "e2", {"e3", "e4", "e5", "e6", "e7"}},
        {"4k3/8/8/b7/8/8/3N4/4K3 w - - 0 1", "d2", {}},
        // The king does not step onto an attacked square.
        {"4k3/8/8/8/8/8/r7/4K3 w - - 0 1", "e1", {"d1", "f1"}},
        // In check only what answers it: the rook's line through the king goes on past it.
        {"4k3/8/8/8/8/2N5/3PPP2/r3K3 w - - 0 1", "c3", {"b1", "d1"}},
        {"4k3/8/8/8/8/2N5/3PPP2/r3K3 w - - 0 1", "e1", {}},
        {"4k3/8/8/8/8/2N5/3PPP2/r3K3 w - - 0 1", "d2", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Dests(Fen(c.fen), c.square), c.dests) << c.fen << " " << c.square;

    ChessGameState s = Fen("4k3/8/8/8/8/2N5/3PPP2/r3K3 w - - 0 1");
    EXPECT_TRUE(s.inCheck(ChessWhite));
    EXPECT_FALSE(s.inCheck(ChessBlack));
    // A knight on c3 does reach b5, but the move leaves the rook's check on the first rank
    // unanswered, so it is refused as an invalid move.
    EXPECT_EQ(s.Move(Sq("c3"), Sq("b5")), ErrChessInvalidMove);
}

TEST(ChessGame, CastlingBothWays) {
    ChessGameState s = Fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    // Castling options follow the ordinary king steps. Five steps fill indices 0 to 4, which puts
    // the kingside option at 5 and the queenside one at 6.
    EXPECT_EQ(Dests(s, "e1"), (V{"d2", "f2", "e2", "d1", "f1", "g1", "c1"}));
    auto opts = s.LegalMovesFrom(Sq("e1"));
    EXPECT_TRUE(opts[5].IsCastleKingside);
    EXPECT_TRUE(opts[6].IsCastleQueenside);

    // White castles on a copy, so that s still has both rights when the queenside is tried below.
    ChessGameState k = s;
    ASSERT_EQ(k.Move(Sq("e1"), Sq("g1")), nullptr);
    EXPECT_EQ(k.at(Sq("g1")), (ChessPiece{ChessWhite, ChessKing}));
    EXPECT_EQ(k.at(Sq("f1")), (ChessPiece{ChessWhite, ChessRook}));
    EXPECT_FALSE(k.at(Sq("h1")));
    EXPECT_FALSE(k.at(Sq("e1")));
    EXPECT_TRUE(k.WhiteKingMoved);
    // Castling is neither a pawn move nor a capture, so the clock goes from 0 to 1.
    EXPECT_EQ(k.HalfmoveClock, 1);
    // The rook on f1 now covers f7 and f8, so Black keeps only the long castling.
    EXPECT_EQ(Dests(k, "e8"), (V{"d7", "e7", "d8", "c8"}));
    ASSERT_EQ(k.Move(Sq("e8"), Sq("c8")), nullptr);
    EXPECT_EQ(k.at(Sq("c8")), (ChessPiece{ChessBlack, ChessKing}));
    EXPECT_EQ(k.at(Sq("d8")), (ChessPiece{ChessBlack, ChessRook}));
    EXPECT_FALSE(k.at(Sq("a8")));

    ChessGameState q = s;
    ASSERT_EQ(q.Move(Sq("e1"), Sq("c1")), nullptr);
    EXPECT_EQ(q.at(Sq("c1")), (ChessPiece{ChessWhite, ChessKing}));
    EXPECT_EQ(q.at(Sq("d1")), (ChessPiece{ChessWhite, ChessRook}));
    EXPECT_FALSE(q.at(Sq("a1")));
}

// The moves are played before the check, so a right can be lost in play and not just be absent
// from the FEN. The two flags say whether White may then castle on each side.
struct CastleCase {
    const char* name;
    const char* fen;
    V moves;  // played first
    bool kingside;
    bool queenside;
};

TEST(ChessGame, CastlingConditions) {
    // After each four-move script the pieces stand exactly as in this position, with White to move
    // again. Only the remembered king and rook moves can make the outcome differ.
    const char* base = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
    const CastleCase cases[] = {
        {"king moved and back", base, {"e1e2", "h8h7", "e2e1", "h7h8"}, false, false},
        {"kingside rook moved and back", base, {"h1h2", "a8a7", "h2h1", "a7a8"}, false, true},
        {"queenside rook moved and back", base, {"a1a2", "a8a7", "a2a1", "a7a8"}, true, false},
        {"pieces between", "r3k2r/8/8/8/8/8/8/RN2K1NR w KQkq - 0 1", {}, false, false},
        {"in check", "r3k2r/8/8/8/4q3/8/8/R3K2R w KQkq - 0 1", {}, false, false},
        {"passes over an attacked f1", "r3k2r/8/8/8/2b5/8/8/R3K2R w KQkq - 0 1", {}, false, true},
        {"lands on an attacked g1", "r3k2r/8/8/2b5/8/8/8/R3K2R w KQkq - 0 1", {}, false, true},
        {"passes over an attacked d1", "r3k2r/8/8/3r4/8/8/8/R3K2R w KQkq - 0 1", {}, true, false},
        {"lands on an attacked c1", "r3k2r/8/8/2r5/8/8/8/R3K2R w KQkq - 0 1", {}, true, false},
        {"b1 attacked but empty is fine", "r3k2r/8/8/8/8/n7/8/R3K2R w KQkq - 0 1", {}, true, true},
        {"no rights in the position", "r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", {}, false, false},
    };
    for (const auto& c : cases) {
        ChessGameState s = Fen(c.fen);
        Play(s, c.moves);
        const auto d = Dests(s, "e1");
        // From e1, g1 and c1 are two files away, beyond any ordinary king step, so finding one of
        // them in the list means castling is offered. On the long side b1 must be empty but may be
        // attacked, because the king crosses only d1 and c1.
        auto has = [&](const char* sq) { return std::find(d.begin(), d.end(), sq) != d.end(); };
        EXPECT_EQ(has("g1"), c.kingside) << c.name;
        EXPECT_EQ(has("c1"), c.queenside) << c.name;
    }
}

TEST(ChessGame, CapturedCornerRookEndsCastlingOnThatSide) {
    ChessGameState s = Fen("r3k2r/8/8/8/8/8/6b1/R3K2R b KQkq - 0 1");
    Play(s, {"g2h1"});
    // The flag also covers a rook taken on its corner: this one never moved, yet its side is
    // closed, while the a1 side stays open.
    EXPECT_TRUE(s.WhiteRookKingsideMoved);
    EXPECT_FALSE(s.WhiteRookQueensideMoved);
    EXPECT_EQ(s.HalfmoveClock, 0);
    // A rook that later comes to h1 does not bring the right back.
    s = Fen("r3k2r/8/8/8/8/8/7R/R3K3 w Qkq - 0 1");
    Play(s, {"h2h1", "a8a7"});
    const auto d = Dests(s, "e1");
    EXPECT_EQ(std::count(d.begin(), d.end(), "g1"), 0);
    EXPECT_EQ(std::count(d.begin(), d.end(), "c1"), 1);
}

TEST(ChessGame, EnPassantOnTheNextMoveOnly) {
    ChessGameState s = NewChessGame();
    Play(s, {"e2e4", "a7a6", "e4e5", "d7d5"});
    ASSERT_TRUE(s.EnPassantTarget);
    // The target is the square the pawn passed over, d6, and not d5 where it stands. That is why
    // the capture must clear a square other than its destination.
    EXPECT_EQ(*s.EnPassantTarget, Sq("d6"));
    EXPECT_EQ(Dests(s, "e5"), (V{"e6", "d6"}));
    EXPECT_TRUE(s.LegalMovesFrom(Sq("e5"))[1].IsEnPassant);
    // The capture is made on a copy; s keeps the pending target, so the lines below can let it
    // lapse by playing other moves.
    ChessGameState taken = s;
    Play(taken, {"e5d6"});
    EXPECT_FALSE(taken.at(Sq("d5"))) << "the passed pawn is removed";
    EXPECT_EQ(taken.at(Sq("d6")), (ChessPiece{ChessWhite, ChessPawn}));
    EXPECT_FALSE(taken.EnPassantTarget);

    Play(s, {"h2h3", "h7h6"});
    EXPECT_EQ(Dests(s, "e5"), V{"e6"});
    EXPECT_EQ(s.Move(Sq("e5"), Sq("d6")), ErrChessInvalidMove);

    // Taking would clear the rank between the rook and the king.
    ChessGameState pin = Fen("8/8/8/KPp4r/8/8/8/7k w - c6 0 1");
    // Neither pawn is pinned alone: b5 and c5 both stand between the king on a5 and the rook on
    // h5. Taking on c6 would remove both at once, while b6 leaves the c5 pawn as a shield.
    EXPECT_EQ(Dests(pin, "b5"), V{"b6"});
}

TEST(ChessGame, PromotionAlwaysToQueen) {
    ChessGameState s = Fen("3r4/4P3/8/8/8/8/k7/4K3 w - - 0 1");
    const auto opts = s.LegalMovesFrom(Sq("e7"));
    // One option for e8 and one for the capture on d8. A move is given by its two squares alone,
    // so there is no separate option per promotion piece.
    ASSERT_EQ(opts.size(), 2u);
    EXPECT_TRUE(opts[0].IsPromotion && opts[1].IsPromotion);
    ChessGameState step = s;
    Play(step, {"e7e8"});
    EXPECT_EQ(step.at(Sq("e8")), (ChessPiece{ChessWhite, ChessQueen}));
    Play(s, {"e7d8"});
    EXPECT_EQ(s.at(Sq("d8")), (ChessPiece{ChessWhite, ChessQueen}));

    ChessGameState b = Fen("4k3/8/8/8/8/8/p7/4K3 b - - 0 1");
    Play(b, {"a2a1"});
    EXPECT_EQ(b.at(Sq("a1")), (ChessPiece{ChessBlack, ChessQueen}));
    // The new queen checks at once along the empty squares from a1 to e1, so the check is judged
    // with the promoted piece on the board.
    EXPECT_TRUE(b.inCheck(ChessWhite));
}

TEST(ChessGame, CheckmateEndsTheGame) {
    ChessGameState s = NewChessGame();
    Play(s, {"f2f3", "e7e5", "g2g4", "d8h4"});
    // The mating move itself sets the result; no further call is needed to learn that the game has
    // ended.
    ASSERT_TRUE(s.Result);
    EXPECT_TRUE(s.Result->Checkmate);
    EXPECT_FALSE(s.Result->Draw);
    EXPECT_EQ(s.Result->Winner, ChessBlack);
    EXPECT_TRUE(s.inCheck(ChessWhite));
    EXPECT_EQ(Dests(s, "e2"), V{});
    const ChessGameState before = s;
    EXPECT_EQ(s.Move(Sq("e2"), Sq("e3")), ErrChessGameOver);
    EXPECT_EQ(s, before);
}

// One move is played from the position. With checkmate false and drawReason null, the game must go
// on.
struct EndCase {
    const char* name;
    const char* fen;
    const char* move;
    bool checkmate;
    const char* drawReason;  // nullptr: no draw
};

// The no-progress draw takes precedence over mate. The same h8 mate stands when the clock goes
// from 148 to 149, but is a draw when it goes from 149 to 150.
TEST(ChessGame, EndsOfTheGame) {
    const EndCase cases[] = {
        {"stalemate", "7k/8/6K1/8/8/8/8/5Q2 w - - 0 1", "f1f7", false, "stalemate"},
        {"back-rank mate", "k7/8/1K6/8/8/8/8/7R w - - 148 1", "h1h8", true, nullptr},
        {"150th quiet half-move beats mate", "k7/8/1K6/8/8/8/8/7R w - - 149 1", "h1h8", false, "no_progress"},
        {"150th quiet half-move", "4k3/8/8/8/8/8/8/R3K3 w - - 149 1", "a1a2", false, "no_progress"},
        {"149 quiet half-moves go on", "4k3/8/8/8/8/8/8/R3K3 w - - 148 1", "a1a2", false, nullptr},
        {"capture leaves king and bishop", "4k3/8/8/8/8/8/8/3rKB2 w - - 5 1", "e1d1", false, "insufficient_material"},
    };
    for (const auto& c : cases) {
        ChessGameState s = Fen(c.fen);
        Play(s, {c.move});
        if (!c.checkmate && !c.drawReason) {
            EXPECT_FALSE(s.Result) << c.name;
            continue;
        }
        ASSERT_TRUE(s.Result) << c.name;
        EXPECT_EQ(s.Result->Checkmate, c.checkmate) << c.name;
        EXPECT_EQ(s.Result->Draw, c.drawReason != nullptr) << c.name;
        if (c.drawReason) {
            EXPECT_EQ(s.Result->DrawReason, c.drawReason) << c.name;
        } else {
            EXPECT_EQ(s.Result->Winner, ChessWhite) << c.name;
        }
    }
}

// Material is insufficient with bare kings or with one bishop or knight on the whole board. Two
// minor pieces count as enough, whether both belong to one side or each side has one, and so does
// a single pawn, rook or queen.
TEST(ChessGame, InsufficientMaterial) {
    const std::pair<const char*, bool> cases[] = {
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", true},
        {"4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", true},
        {"4k3/8/8/8/8/8/8/1N2K3 w - - 0 1", true},
        {"1n2k3/8/8/8/8/8/8/4K3 w - - 0 1", true},
        {"4k3/8/8/8/8/8/8/1NN1K3 w - - 0 1", false},
        {"2b1k3/8/8/8/8/8/8/2B1K3 w - - 0 1", false},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", false},
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", false},
        {"3qk3/8/8/8/8/8/8/4K3 w - - 0 1", false},
    };
    for (const auto& [fen, want] : cases) EXPECT_EQ(Fen(fen).hasInsufficientMaterial(), want) << fen;
}

TEST(ChessGame, HalfmoveClock) {
    ChessGameState s = Fen("4k3/8/8/8/8/8/4P3/R3K3 w - - 10 1");
    Play(s, {"a1a2"});
    EXPECT_EQ(s.HalfmoveClock, 11);
    Play(s, {"e8e7"});
    EXPECT_EQ(s.HalfmoveClock, 12);
    Play(s, {"e2e4"});
    EXPECT_EQ(s.HalfmoveClock, 0) << "pawn move";
    // The rook's check from a6 drives the king to e5, and the rook then goes to e6 unprotected.
    // The clock has reached 4 when the king takes it, so the final 0 shows a real reset.
    Play(s, {"e7e6", "a2a6"});
    EXPECT_EQ(s.HalfmoveClock, 2);
    Play(s, {"e6e5", "a6e6"});
    Play(s, {"e5e6"});
    EXPECT_EQ(s.HalfmoveClock, 0) << "capture";
}

struct RefusedCase {
    const char* name;
    ChessGameState state;
    ChessPos from, to;
    Error want;
};

// The cases fix which error is reported. A finished game comes first, then a source square without
// a piece of the side to move, including one off the board. What remains, such as a destination
// off the board or a pinned piece leaving its line, is an invalid move.
TEST(ChessGame, RefusedMovesChangeNothing) {
    ChessGameState mated = NewChessGame();
    Play(mated, {"f2f3", "e7e5", "g2g4", "d8h4"});
    ChessGameState afterE4 = NewChessGame();
    Play(afterE4, {"e2e4"});
    const RefusedCase cases[] = {
        {"empty square", NewChessGame(), Sq("e4"), Sq("e5"), ErrChessNoPiece},
        {"opponent's piece", NewChessGame(), Sq("e7"), Sq("e5"), ErrChessNoPiece},
        {"white piece on black's turn", afterE4, Sq("d2"), Sq("d4"), ErrChessNoPiece},
        {"off the board", NewChessGame(), {-1, 0}, Sq("e4"), ErrChessNoPiece},
        {"pawn three squares", NewChessGame(), Sq("e2"), Sq("e5"), ErrChessInvalidMove},
        {"blocked king", NewChessGame(), Sq("e1"), Sq("e2"), ErrChessInvalidMove},
        {"onto own piece", NewChessGame(), Sq("a1"), Sq("a2"), ErrChessInvalidMove},
        {"destination off the board", NewChessGame(), Sq("g1"), {9, 9}, ErrChessInvalidMove},
        {"pinned piece", Fen("4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1"), Sq("e2"), Sq("d3"), ErrChessInvalidMove},
        {"game over", mated, Sq("e2"), Sq("e3"), ErrChessGameOver},
    };
    for (const auto& c : cases) {
        ChessGameState s = c.state;
        EXPECT_EQ(s.Move(c.from, c.to), c.want) << c.name;
        // Comparing with the untouched original catches a refused move that changed the state
        // before it was turned down.
        EXPECT_EQ(s, c.state) << c.name;
    }
    EXPECT_TRUE(NewChessGame().LegalMovesFrom({8, 0}).empty());
}

TEST(ChessGame, FenRejectsWhatItCannotRead) {
    EXPECT_FALSE(ChessFromFEN(""));
    EXPECT_FALSE(ChessFromFEN("8/8/8 w"));
    EXPECT_FALSE(ChessFromFEN("4k3/8/8/8/8/8/8/4K3 x"));
    EXPECT_FALSE(ChessFromFEN("4k3/8/8/8/8/8/8/4K2X w"));
    EXPECT_FALSE(ChessFromFEN("4k3/8/8/8/8/8/8/4K3 w K")) << "a right without its rook";
    // The two move counters at the end may be left out.
    EXPECT_TRUE(ChessFromFEN("4k3/8/8/8/8/8/8/4K3 w - -"));
}

}  // namespace
}  // namespace kb
