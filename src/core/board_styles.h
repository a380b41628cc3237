#pragma once
// Board styles shared by the board games (draughts, chess, Go).
#include <cstdint>
#include <string_view>

#include "tui/fit.h"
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
extern const Style boardLastMoveStyle;   // the squares of the last move, the point of the last stone

// The marks of a board square: the cursor, the pick, a legal target, the last move.
unsigned BoardMarks(bool cursor, bool pick, bool target, bool last);

// A three-column cell " g " written into a grid at (row, col) as RenderMarkedCell draws it
// (core/styles.h); a cell marked only as the last move has its blanks underlined with NO_COLOR.
void PutMarkedCell(CellGrid& grid, int row, int col, std::string_view glyph, unsigned marks, const Style& colored);

// Returns base with a piece's foreground and bold laid over it (a piece on a square).
Style WithPieceColor(Style base, int pieceColor);

}  // namespace kb
