#pragma once
// Russian draughts on 8×8: position, legal destinations, one step at a time, end of game.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/error.h"

namespace kb {

enum class CheckersColor : int { White = 0, Black = 1 };
inline constexpr CheckersColor CheckersWhite = CheckersColor::White;
inline constexpr CheckersColor CheckersBlack = CheckersColor::Black;

inline CheckersColor Opponent(CheckersColor c) {
    return c == CheckersWhite ? CheckersBlack : CheckersWhite;
}

// Row 0 is the top row as shown (rank 8); column 0 is file "a".
struct CheckersPos {
    int64_t Row = 0;
    int64_t Col = 0;
    bool operator==(const CheckersPos&) const = default;
};

inline bool inBounds(CheckersPos p) { return p.Row >= 0 && p.Row < 8 && p.Col >= 0 && p.Col < 8; }

struct CheckersPiece {
    CheckersColor Color = CheckersWhite;
    bool King = false;  // false: a man
    bool operator==(const CheckersPiece&) const = default;
};

struct CheckersResult {
    CheckersColor Winner = CheckersWhite;  // meaningful only when Draw is false
    bool Draw = false;
    bool operator==(const CheckersResult&) const = default;
};

// One legal destination of a piece; Capture is the square jumped over.
struct checkersMoveOption {
    CheckersPos To;
    std::optional<CheckersPos> Capture;
    bool operator==(const checkersMoveOption&) const = default;
};

// The four diagonals in their fixed order: every scan and every option list follows it.
inline constexpr std::array<std::array<int, 2>, 4> checkersDirections = {
    {{-1, -1}, {-1, +1}, {+1, -1}, {+1, +1}}};
inline constexpr int64_t maxCheckersMovesWithoutCapture = 60;

inline bool isPromotionRow(CheckersColor c, int64_t row) { return row == (c == CheckersWhite ? 0 : 7); }

inline constexpr char ErrCheckersGameOver[] = "партия уже завершена";
inline constexpr char ErrCheckersNoPiece[] = "на этой клетке нет вашей шашки";
inline constexpr char ErrCheckersMustContinue[] = "нужно продолжать бить той же шашкой";
inline constexpr char ErrCheckersMustCapture[] = "доступно взятие — простой ход запрещён";
inline constexpr char ErrCheckersInvalidMove[] = "такой ход недопустим";

struct CheckersGameState {
    // Pieces are values: copying the state copies every piece.
    std::array<std::array<std::optional<CheckersPiece>, 8>, 8> Board{};
    CheckersColor Turn = CheckersWhite;
    std::optional<CheckersPos> ChainPos;  // the piece that must capture again
    int64_t MovesSinceCapture = 0;
    std::optional<CheckersResult> Result;  // present exactly when the game is over

    const std::optional<CheckersPiece>& At(CheckersPos p) const { return Board[p.Row][p.Col]; }
    std::optional<CheckersPiece>& At(CheckersPos p) { return Board[p.Row][p.Col]; }

    // Legal destinations of the piece on pos for the side to move, in generation order.
    std::vector<checkersMoveOption> LegalMovesFrom(CheckersPos pos) const;
    // One step of the side to move: a simple move or a single jump.
    Error Move(CheckersPos from, CheckersPos to);

    std::vector<CheckersPos> simpleMoveOptions(CheckersPos pos) const;
    std::vector<checkersMoveOption> captureMoveOptions(CheckersPos pos) const;
    bool anyCaptureAvailable(CheckersColor color) const;
    bool hasAnyLegalMove(CheckersColor color) const;
    void checkGameOver();

    bool operator==(const CheckersGameState&) const = default;
};

CheckersGameState NewCheckersGame();

}  // namespace kb
