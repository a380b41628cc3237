#pragma once
// The fast move generator behind the bot: a compact board played by make and unmake, with the
// move order of the rules engine, so that the search visits exactly what the reference does.
#include <cstdint>

#include "chess/chess_game.h"

namespace kb {

// Number of legal move sequences of the given length from s (a test of the generator; it
// does not stop at a decided game). 0 for a position without exactly one king per side or
// with the side not to move in check.
uint64_t chessPerft(const ChessGameState& s, int depth);

}  // namespace kb
