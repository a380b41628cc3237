#pragma once
// Chess rules: the position, legal moves per piece, applying a move and the end of the game.
// This is the reference engine, written for clarity; the bot searches a compact copy of it
// (chess_fast.h) that must agree with it move for move.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"

namespace kb {

enum ChessColor : int { ChessWhite = 0, ChessBlack = 1 };
inline ChessColor Opponent(ChessColor c) { return c == ChessWhite ? ChessBlack : ChessWhite; }

enum ChessPieceType : int {
    ChessPawn = 0,
    ChessKnight = 1,
    ChessBishop = 2,
    ChessRook = 3,
    ChessQueen = 4,
    ChessKing = 5,
};

struct ChessPiece {
    ChessColor Color = ChessWhite;
    ChessPieceType Type = ChessPawn;
    bool operator==(const ChessPiece&) const = default;
};

// Row 0 is rank 8 (Black's back rank), column 0 is file "a".
struct ChessPos {
    int64_t Row = 0;
    int64_t Col = 0;
    bool operator==(const ChessPos&) const = default;
    bool inBounds() const { return Row >= 0 && Row < 8 && Col >= 0 && Col < 8; }
    ChessPos add(ChessPos d) const { return {Row + d.Row, Col + d.Col}; }
};

struct chessMoveOption {
    ChessPos To;
    bool IsEnPassant = false;
    bool IsCastleKingside = false;
    bool IsCastleQueenside = false;
    bool IsPromotion = false;
    bool operator==(const chessMoveOption&) const = default;
};

struct ChessResult {
    ChessColor Winner = ChessWhite;  // meaningful for checkmate only
    bool Checkmate = false;
    bool Draw = false;
    std::string DrawReason;  // "stalemate", "insufficient_material" or "no_progress"
    bool operator==(const ChessResult&) const = default;
};

inline constexpr std::array<ChessPos, 4> chessBishopDirs{{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};
inline constexpr std::array<ChessPos, 4> chessRookDirs{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
inline constexpr std::array<ChessPos, 8> chessKnightOffsets{
    {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2}, {1, -2}, {1, 2}, {2, -1}, {2, 1}}};
inline constexpr int64_t maxChessHalfmovesWithoutProgress = 150;

inline constexpr char ErrChessGameOver[] = "партия уже завершена";
inline constexpr char ErrChessNoPiece[] = "на этой клетке нет вашей фигуры";
inline constexpr char ErrChessInvalidMove[] = "такой ход недопустим";

// "P" "N" "B" "R" "Q" "K" for White, lower case for Black.
char chessGlyphChar(const ChessPiece& p);

using ChessBoardArray = std::array<std::array<std::optional<ChessPiece>, 8>, 8>;

struct ChessGameState {
    ChessBoardArray Board{};
    ChessColor Turn = ChessWhite;
    bool WhiteKingMoved = false;
    bool WhiteRookQueensideMoved = false;
    bool WhiteRookKingsideMoved = false;
    bool BlackKingMoved = false;
    bool BlackRookQueensideMoved = false;
    bool BlackRookKingsideMoved = false;
    std::optional<ChessPos> EnPassantTarget;
    int64_t HalfmoveClock = 0;
    std::optional<ChessResult> Result;

    bool operator==(const ChessGameState&) const = default;

    // Legal destinations of the piece on pos, in generation order; none when the game is over
    // or the piece is not the side to move's.
    std::vector<chessMoveOption> LegalMovesFrom(ChessPos pos) const;
    // Plays from -> to for the side to move; a refused move changes nothing.
    Error Move(ChessPos from, ChessPos to);
    bool inCheck(ChessColor color) const;

    const std::optional<ChessPiece>& at(ChessPos p) const { return Board[p.Row][p.Col]; }
    std::optional<ChessPiece>& at(ChessPos p) { return Board[p.Row][p.Col]; }

    std::vector<chessMoveOption> pseudoLegalMoves(ChessPos pos) const;
    bool isSquareAttacked(ChessPos pos, ChessColor by) const;
    bool hasAnyLegalMove(ChessColor color) const;
    bool hasInsufficientMaterial() const;

private:
    std::vector<chessMoveOption> slidingMoves(ChessPos pos, const ChessPos* dirs, int ndirs,
                                              ChessColor color) const;
    std::vector<chessMoveOption> kingMoves(ChessPos pos, ChessColor color) const;
    std::vector<chessMoveOption> castlingMoves(ChessPos king, ChessColor color) const;
    std::vector<chessMoveOption> pawnMoves(ChessPos pos, ChessColor color) const;
    std::optional<ChessPos> findKing(ChessColor color) const;
    // Plays opt on a copy: is the mover's king then out of check?
    bool keepsKingSafe(ChessPos from, const chessMoveOption& opt) const;
    // Legal moves of pos for its own colour, whoever's turn it is.
    std::vector<chessMoveOption> legalMovesOf(ChessPos pos) const;
    void applyMove(ChessPos from, const chessMoveOption& opt);
    void checkGameOver();
};

ChessGameState NewChessGame();
// The state is a plain value, so a copy is a deep copy.
inline ChessGameState cloneChess(const ChessGameState& s) { return s; }

// A position from the first four fields of FEN (board, side, castling, en passant) and the
// optional half-move clock; castling letters clear the matching "moved" flags. For tests and
// benchmarks. Returns nothing for text it cannot read.
std::optional<ChessGameState> ChessFromFEN(const std::string& fen);
// Square name such as "e4" (row 4, column 4), or nothing.
std::optional<ChessPos> ChessSquare(const std::string& name);
std::string ChessSquareName(ChessPos p);

}  // namespace kb
