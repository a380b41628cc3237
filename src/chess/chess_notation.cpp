/*
 * Builds a move's text from two positions: the legal moves of the given one supply the castling,
 * en passant and promotion flags, and a copy with the move played supplies the check or mate
 * suffix. The caller must therefore pass the position as it was before the move.
 */
#include "chess/chess_notation.h"

namespace kb {

namespace {
const char* pieceLetter(ChessPieceType t) {
    switch (t) {
        case ChessKnight: return "N";
        case ChessBishop: return "B";
        case ChessRook: return "R";
        case ChessQueen: return "Q";
        case ChessKing: return "K";
        default: return "";
    }
}
}  // namespace

std::string ChessMoveNotation(const ChessGameState& before, ChessPos from, ChessPos to) {
    if (!from.inBounds() || !to.inBounds() || !before.at(from)) return "";
    const std::vector<chessMoveOption> options = before.LegalMovesFrom(from);
    const chessMoveOption* opt = nullptr;
    for (const auto& o : options)
        if (o.To == to) opt = &o;
    if (!opt) return "";
    const ChessPiece piece = *before.at(from);
    std::string out;
    if (opt->IsCastleKingside) out = "O-O";
    else if (opt->IsCastleQueenside) out = "O-O-O";
    else {
        // An en passant capture lands on an empty square, so the destination alone would show it
        // as a quiet move.
        const bool capture = before.at(to).has_value() || opt->IsEnPassant;
        out = pieceLetter(piece.Type) + ChessSquareName(from) + (capture ? "×" : "–") + ChessSquareName(to);
        if (opt->IsPromotion) out += "=Q";  // a pawn always becomes a queen here
    }
    ChessGameState after = before;
    // Move hands the turn over, so after.Turn below is the side that may now be in check.
    if (after.Move(from, to)) return out;
    if (after.Result && after.Result->Checkmate) out += "#";
    else if (after.inCheck(after.Turn)) out += "+";
    return out;
}

}  // namespace kb
