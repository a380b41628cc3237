#pragma once
// The fast move generator behind the bot: a compact board played by make and unmake, with the
// move order of the rules engine, so that the search visits exactly what the reference does.
#include <cstdint>

#include "chess/chess_bot.h"
#include "chess/chess_game.h"

namespace kb {

// The search the game plays: the same choices, scores and visited positions as the reference
// search, made fast.
ChessSearchResult fastChessSearch(const ChessBot& bot, const ChessGameState& s);

// Number of legal move sequences of the given length from s (a test of the generator; it
// does not stop at a decided game). 0 for a position without exactly one king per side or
// with the side not to move in check.
uint64_t chessPerft(const ChessGameState& s, int depth);

// The positions at the end of those sequences, and how many leave the side to move in check,
// checkmated or stalemated, each decided the way the bot decides it one ply from its leaves
// (mostly from the last move alone). The same 0 cases as chessPerft.
struct ChessPerftCounts {
    uint64_t Nodes = 0;
    uint64_t Checks = 0;
    uint64_t Mates = 0;
    uint64_t Stalemates = 0;
    bool operator==(const ChessPerftCounts&) const = default;
};
ChessPerftCounts chessPerftCounts(const ChessGameState& s, int depth);

}  // namespace kb
