#pragma once
// Go rules: placing with captures, no suicide, simple ko, two passes end the game,
// area scoring with 7.5 komi for White. No terminal code here.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error.h"

namespace kb {

enum class GoColor : uint8_t { GoEmpty = 0, GoBlack = 1, GoWhite = 2 };
inline constexpr GoColor GoEmpty = GoColor::GoEmpty;
inline constexpr GoColor GoBlack = GoColor::GoBlack;
inline constexpr GoColor GoWhite = GoColor::GoWhite;

constexpr GoColor Opponent(GoColor c) {
    return c == GoBlack ? GoWhite : c == GoWhite ? GoBlack : GoEmpty;
}

struct GoPos {
    int64_t Row = 0;
    int64_t Col = 0;
    bool operator==(const GoPos&) const = default;
};

// Size x Size points, indexed by row then column (stored flat so a copy is one block).
class GoBoard {
public:
    GoBoard() = default;
    explicit GoBoard(int64_t size) : size_(size > 0 ? size : 0), cells_(size_t(size_ * size_), GoEmpty) {}

    int64_t size() const { return size_; }
    GoColor at(int64_t row, int64_t col) const { return cells_[size_t(row * size_ + col)]; }
    GoColor at(GoPos p) const { return at(p.Row, p.Col); }
    void set(GoPos p, GoColor c) { cells_[size_t(p.Row * size_ + p.Col)] = c; }
    // Row-major cells, for the scans.
    const GoColor* data() const { return cells_.data(); }
    GoColor* data() { return cells_.data(); }
    bool inBounds(GoPos p) const { return p.Row >= 0 && p.Row < size_ && p.Col >= 0 && p.Col < size_; }
    bool operator==(const GoBoard&) const = default;

private:
    int64_t size_ = 0;
    std::vector<GoColor> cells_;
};

struct GoResult {
    double BlackScore = 0;
    double WhiteScore = 0;  // komi included
    GoColor Winner = GoEmpty;
};

inline constexpr double goKomi = 7.5;

// Fixed values compared by address; the text is also the translation key.
inline constexpr char ErrGoOutOfBounds[] = "точка вне пределов доски";
inline constexpr char ErrGoOccupied[] = "точка уже занята";
inline constexpr char ErrGoSuicide[] = "этот ход самоубийственный — так ходить нельзя";
inline constexpr char ErrGoKoViolation[] = "этот ход запрещён правилом ко";
inline constexpr char ErrGoGameOver[] = "партия уже завершена";

// The four orthogonal neighbours: up, down, left, right (possibly off the board).
inline std::array<GoPos, 4> goNeighbors(GoPos p) {
    return {GoPos{p.Row - 1, p.Col}, GoPos{p.Row + 1, p.Col}, GoPos{p.Row, p.Col - 1}, GoPos{p.Row, p.Col + 1}};
}

inline GoBoard cloneGoBoard(const GoBoard& b) { return b; }
bool boardsEqual(const std::optional<GoBoard>& a, const std::optional<GoBoard>& b);
int64_t boardStoneCount(const GoBoard& board, GoColor color);

// The 4-connected chain of the colour at pos (discovery order, pos first) and its liberty count.
std::pair<std::vector<GoPos>, int64_t> groupAndLiberties(const GoBoard& board, GoPos pos);

struct GoEmptyRegion {
    std::vector<GoPos> region;
    bool touchesBlack = false;
    bool touchesWhite = false;
};
// The empty region containing start; marks visited (Size*Size, row-major).
GoEmptyRegion floodEmptyRegion(const GoBoard& board, GoPos start, std::vector<bool>& visited);

struct GoPlacement {
    Error err = nullptr;
    int64_t captures = 0;   // opponent stones removed
    int64_t liberties = 0;  // of the chain now holding the new stone
};

// Puts a color stone on the empty point pos, removes the opponent chains left without
// liberties, then refuses suicide and a return to prev (simple ko). On refusal board is
// reset to before, the position it held when called.
GoPlacement goPlaceStone(GoBoard& board, const GoBoard& before, const std::optional<GoBoard>& prev, GoPos pos,
                         GoColor color);

// What the last Play or Pass did (by whom, where, what it took), for the game's log.
struct GoMoveEvent {
    GoColor Color = GoEmpty;
    bool Pass = false;
    GoPos Pos;
    int64_t Captures = 0;
    bool operator==(const GoMoveEvent&) const = default;
};

// Column letters of the board: I is left out so it is never read as J or 1.
inline constexpr std::string_view goColumnLetters = "ABCDEFGHJKLMNOPQRST";
// A point as players name it: its column letter and its row counted from the bottom ("D4").
std::string GoPointName(GoPos p, int64_t size);

struct GoGameState {
    int64_t Size = 0;
    GoBoard Board;
    GoColor Turn = GoBlack;
    int64_t Passes = 0;
    int64_t CapturedByBlack = 0;
    int64_t CapturedByWhite = 0;
    std::optional<GoResult> Result;
    std::optional<GoMoveEvent> LastEvent;

    Error Play(GoPos pos);
    Error Pass();
    bool IsLegal(GoPos pos) const;
    // What Play at pos would do, tried on scratch (overwritten) instead of the game.
    GoPlacement TryPlay(GoPos pos, GoBoard& scratch) const;
    bool inBounds(GoPos pos) const { return Board.inBounds(pos); }
    bool over() const { return Result.has_value(); }
    std::pair<std::vector<GoPos>, int64_t> groupAndLiberties(GoPos pos) const {
        return kb::groupAndLiberties(Board, pos);
    }
    // The position before the last move or pass (the ko reference); read only.
    const std::optional<GoBoard>& previousPosition() const { return prevBoardBeforeOpponentMove; }

private:
    void finishGame();
    std::optional<GoBoard> prevBoardBeforeOpponentMove;
};

GoGameState NewGoGame(int64_t size);

}  // namespace kb
