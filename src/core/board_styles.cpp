#include "core/board_styles.h"

namespace kb {

// Plain aggregates: constant-initialised, so no start-up order hazard.
const Style checkersLightSquare{-1, 180};
const Style checkersDarkSquare{-1, 236};
const Style checkersCursorStyle{16, 82, true};
const Style checkersSelStyle{16, 39, true};
const Style checkersWhitePiece{checkersWhitePieceColor, -1, true};
const Style checkersBlackPiece{checkersBlackPieceColor, -1, true};

Style WithPieceColor(Style base, int pieceColor) {
    base.fg = pieceColor;
    base.bold = true;
    return base;
}

}  // namespace kb
