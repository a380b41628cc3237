#pragma once
// Small helpers for the chess tests: positions from FEN and squares by name.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "chess/chess_game.h"

namespace kb::chesstest {

inline ChessPos Sq(const std::string& name) {
    auto p = ChessSquare(name);
    EXPECT_TRUE(p.has_value()) << name;
    return p.value_or(ChessPos{});
}

inline ChessGameState Fen(const std::string& fen) {
    auto s = ChessFromFEN(fen);
    EXPECT_TRUE(s.has_value()) << fen;
    return s.value_or(ChessGameState{});
}

// Destinations of the piece on square, in generation order, as names.
inline std::vector<std::string> Dests(const ChessGameState& s, const std::string& square) {
    std::vector<std::string> out;
    for (const auto& o : s.LegalMovesFrom(Sq(square))) out.push_back(ChessSquareName(o.To));
    return out;
}

// Plays moves given as "e2e4" in turn; fails the test on a refused one.
inline void Play(ChessGameState& s, const std::vector<std::string>& moves) {
    for (const auto& m : moves) {
        ASSERT_EQ(m.size(), 4u) << m;
        Error err = s.Move(Sq(m.substr(0, 2)), Sq(m.substr(2, 2)));
        ASSERT_EQ(err, nullptr) << m << ": " << err;
    }
}

}  // namespace kb::chesstest
