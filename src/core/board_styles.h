#pragma once
// Board styles shared by the board games (draughts, chess, Go).
#include "tui/style.h"

namespace kb {

// Piece foregrounds (256-colour palette).
inline constexpr int checkersWhitePieceColor = 255;
inline constexpr int checkersBlackPieceColor = 124;

extern const Style checkersLightSquare;  // squares whose row + column is even
extern const Style checkersDarkSquare;   // squares whose row + column is odd
extern const Style checkersCursorStyle;  // the cursor square
extern const Style checkersSelStyle;     // the picked square and its destinations
extern const Style checkersWhitePiece;   // white stones / pieces off a square
extern const Style checkersBlackPiece;   // black stones / pieces off a square

// Returns base with a piece's foreground and bold laid over it (a piece on a square).
Style WithPieceColor(Style base, int pieceColor);

}  // namespace kb
