/*
 * Holds the shared square and piece styles and draws one board square as three grid columns. The
 * square's states are packed into one mark set, from which the cell writer takes the brackets, the
 * glyph's form and the final style.
 */
#include "core/board_styles.h"

#include <algorithm>
#include <string>

#include "core/styles.h"

namespace kb {

// Plain aggregates: constant-initialised, so no start-up order hazard.
const Style checkersLightSquare{-1, 180};
const Style checkersDarkSquare{-1, 236};
const Style checkersCursorStyle{16, 82, true};
const Style checkersSelStyle{16, 39, true};
const Style checkersWhitePiece{checkersWhitePieceColor, -1, true};
const Style checkersBlackPiece{checkersBlackPieceColor, -1, true};
// Olive: apart from the light and dark squares, the cursor's green and the pick's blue.
const Style boardLastMoveStyle{-1, 142};

unsigned BoardMarks(bool cursor, bool pick, bool target, bool last) {
    return (cursor ? MarkCursor : MarkNone) | (pick ? MarkPick : MarkNone) | (target ? MarkTarget : MarkNone) |
           (last ? MarkLast : MarkNone);
}

void PutMarkedCell(CellGrid& grid, int row, int col, std::string_view glyph, unsigned marks, const Style& colored) {
    const MarkBrackets b = MarkChars(marks);
    const Style st = MarkedStyle(colored, marks);
    Style blanks = st;
    // This is an exact comparison, not a bit test: a last-move square that is also the cursor, the
    // pick or a target gets no underline.
    if (marks == MarkLast && GetColorMode() == ColorMode::NoColor) blanks.Underline();
    grid.set(row, col, std::string_view(&b.open, 1), blanks);
    grid.set(row, col + 1, MarkGlyph(glyph, marks), st);
    grid.set(row, col + 2, std::string_view(&b.close, 1), blanks);
}

// Works on a copy, so the shared square styles stay unchanged and the square's background is kept
// under the piece.
Style WithPieceColor(Style base, int pieceColor) {
    base.fg = pieceColor;
    base.bold = true;
    return base;
}

}  // namespace kb
