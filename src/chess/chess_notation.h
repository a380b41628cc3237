#pragma once
// Chess moves in long algebraic notation, for the game's log: "e2–e4", "Ng1–f3", "e5×d6",
// "O-O", "O-O-O", "e7–e8=Q", with "+" after a check and "#" after a mate.
#include <string>

#include "chess/chess_game.h"

namespace kb {

// The move from -> to of the side to move in `before`, or "" when it is not legal there.
std::string ChessMoveNotation(const ChessGameState& before, ChessPos from, ChessPos to);

}  // namespace kb
