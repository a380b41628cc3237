#pragma once
// One game of Minesweeper: mines placed on the first reveal away from that cell and its
// neighbours, a breadth-first flood of zeros, flags and chords. No terminal code here.
#include <optional>
#include <vector>

#include "base/error.h"
#include "base/random.h"

namespace kb {

inline constexpr char ErrMinesweeperGameOver[] = "партия уже завершена";
inline constexpr char ErrMinesweeperOutOfBounds[] = "клетка вне пределов поля";
inline constexpr char ErrMinesweeperFlagged[] = "сначала снимите флаг с этой клетки";
inline constexpr char ErrMinesweeperAlreadyOpen[] = "клетка уже открыта";
inline constexpr char ErrMinesweeperNotRevealed[] = "эта клетка ещё не открыта";

struct MinesweeperPos {
    int Row = 0;
    int Col = 0;

    bool operator==(const MinesweeperPos&) const = default;
};

struct minesweeperCell {
    bool Revealed = false;
    bool Flagged = false;
    bool IsMine = false;
    int AdjacentMines = 0;  // also counted for mine cells
    bool operator==(const minesweeperCell&) const = default;
};

struct MinesweeperResult {
    bool Won = false;
};

struct MinesweeperGameState {
    MinesweeperGameState(int width, int height, int mines, Rng rng);

    int Width;
    int Height;
    int MineCount;
    std::vector<minesweeperCell> Board;  // Height rows of Width cells, row by row
    bool minesPlaced = false;
    int RevealedCount = 0;  // open cells that are not mines
    int FlagCount = 0;
    std::optional<MinesweeperResult> Result;
    Rng rng;

    bool inBounds(MinesweeperPos p) const { return p.Row >= 0 && p.Row < Height && p.Col >= 0 && p.Col < Width; }
    // Call only with a position inside the field.
    const minesweeperCell& At(MinesweeperPos p) const { return Board[size_t(p.Row * Width + p.Col)]; }
    minesweeperCell& At(MinesweeperPos p) { return Board[size_t(p.Row * Width + p.Col)]; }

    Error Reveal(MinesweeperPos pos);
    Error Chord(MinesweeperPos pos);
    Error ToggleFlag(MinesweeperPos pos);
    int MinesRemaining() const { return MineCount - FlagCount; }

    // Mines around first, which stays free with its neighbours; done by the first Reveal.
    void placeMines(MinesweeperPos first);
    // Sets AdjacentMines of every cell from the mines as they lie.
    void countAdjacentMines();

private:
    void floodReveal(MinesweeperPos start);
    void revealAllMines();
    void checkWin();
    void lose();
};

// The in-field neighbours of p in the fixed order (row offset -1..1, then column offset).
// Returns how many were written to out.
int msNeighbors(const MinesweeperGameState& g, MinesweeperPos p, MinesweeperPos out[8]);

// An empty field seeded from the clock in nanoseconds.
MinesweeperGameState NewMinesweeperGame(int width, int height, int mines);
// The same with a given generator (tests, and screens that own one).
MinesweeperGameState NewMinesweeperGame(int width, int height, int mines, Rng rng);

}  // namespace kb
