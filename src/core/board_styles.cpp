#include "core/board_styles.h"

#include <algorithm>
#include <string>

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

bool MoveBoardCursor(std::string_view key, int64_t& row, int64_t& col, int64_t size) {
    int64_t dr = 0, dc = 0;
    if (key == "up" || key == "k") {
        dr = -1;
    } else if (key == "down" || key == "j") {
        dr = 1;
    } else if (key == "left" || key == "h") {
        dc = -1;
    } else if (key == "right" || key == "l") {
        dc = 1;
    } else {
        return false;
    }
    if (size <= 0) return true;
    row = std::clamp<int64_t>(row + dr, 0, size - 1);
    col = std::clamp<int64_t>(col + dc, 0, size - 1);
    return true;
}

}  // namespace kb
