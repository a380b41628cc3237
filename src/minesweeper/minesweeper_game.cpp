/*
 * Runs a minefield from its first reveal to a win or a loss. The first Reveal lays the mines and
 * counts neighbours, and later ones work on that fixed layout. Reveal and Chord both open cells
 * through floodReveal, which keeps RevealedCount, and then compare that count in checkWin. Once
 * Result is set, Reveal, Chord and ToggleFlag refuse to act.
 */
#include "minesweeper/minesweeper_game.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace kb {

MinesweeperGameState::MinesweeperGameState(int width, int height, int mines, Rng r)
    : Width(std::max(width, 1)), Height(std::max(height, 1)), rng(std::move(r)) {
    // At least one cell stays free of mines: a 1 by 1 field gets 0, a 9 by 9 field at most 80.
    MineCount = std::clamp(mines, 0, Width * Height - 1);
    Board.assign(size_t(Width * Height), minesweeperCell{});
}

MinesweeperGameState NewMinesweeperGame(int width, int height, int mines) {
    return MinesweeperGameState(width, height, mines, Rng::FromClock());
}

MinesweeperGameState NewMinesweeperGame(int width, int height, int mines, Rng rng) {
    return MinesweeperGameState(width, height, mines, std::move(rng));
}

// out needs room for 8 positions. An inner cell fills all 8, while a corner of a field at least 2
// by 2 gives 3.
int msNeighbors(const MinesweeperGameState& g, MinesweeperPos p, MinesweeperPos out[8]) {
    int n = 0;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            if (dr == 0 && dc == 0) continue;
            const MinesweeperPos q{p.Row + dr, p.Col + dc};
            if (g.inBounds(q)) out[n++] = q;
        }
    return n;
}

void MinesweeperGameState::placeMines(MinesweeperPos first) {
    auto safe = [&](int r, int c) { return std::abs(r - first.Row) <= 1 && std::abs(c - first.Col) <= 1; };
    std::vector<int> candidates;
    candidates.reserve(Board.size());
    for (int r = 0; r < Height; ++r)
        for (int c = 0; c < Width; ++c)
            if (!safe(r, c)) candidates.push_back(r * Width + c);
    // Shuffles the free cells, so the first MineCount entries are a random choice without repeats.
    // On a 9 by 9 field a first reveal at the centre leaves 81 - 9 = 72 candidates, at a corner 81
    // - 4 = 77.
    for (size_t i = candidates.size(); i > 1; --i)
        std::swap(candidates[i - 1], candidates[size_t(rng.Intn(int64_t(i)))]);
    // A count too large for the free cells would leave the game unwinnable; keep it honest.
    MineCount = std::min(MineCount, int(candidates.size()));
    for (int i = 0; i < MineCount; ++i) Board[size_t(candidates[size_t(i)])].IsMine = true;
    countAdjacentMines();
    minesPlaced = true;
}

void MinesweeperGameState::countAdjacentMines() {
    MinesweeperPos nb[8];
    for (int r = 0; r < Height; ++r)
        for (int c = 0; c < Width; ++c) {
            const int n = msNeighbors(*this, {r, c}, nb);
            int mines = 0;
            // Reads only IsMine and writes only AdjacentMines, so one pass over the board is
            // enough.
            for (int i = 0; i < n; ++i) mines += At(nb[i]).IsMine;
            At({r, c}).AdjacentMines = mines;
        }
}

// Opens start and spreads outwards from cells with no mines around them; numbered cells are opened
// but not passed. Callers must rule out a mine at start, since it is not checked here. Flagged
// cells stay closed.
void MinesweeperGameState::floodReveal(MinesweeperPos start) {
    minesweeperCell& s = At(start);
    if (s.Revealed || s.Flagged) return;
    s.Revealed = true;
    ++RevealedCount;
    // Every cell enters the queue at most once, so a plain vector with a read index will do.
    std::vector<MinesweeperPos> queue;
    queue.reserve(Board.size());
    queue.push_back(start);
    MinesweeperPos nb[8];
    for (size_t head = 0; head < queue.size(); ++head) {
        const MinesweeperPos p = queue[head];
        if (At(p).AdjacentMines != 0) continue;
        const int n = msNeighbors(*this, p, nb);
        for (int i = 0; i < n; ++i) {
            minesweeperCell& c = At(nb[i]);
            if (c.Revealed || c.Flagged || c.IsMine) continue;
            // Marked before it is queued, so another neighbour cannot queue or count it again.
            c.Revealed = true;
            ++RevealedCount;
            queue.push_back(nb[i]);
        }
    }
}

void MinesweeperGameState::revealAllMines() {
    // Leaves RevealedCount alone, because that counts only cells without mines.
    for (minesweeperCell& c : Board)
        if (c.IsMine) c.Revealed = true;
}

void MinesweeperGameState::checkWin() {
    // Flags play no part: 9 by 9 with 10 mines is won at 71 open cells.
    if (RevealedCount == Width * Height - MineCount) Result = MinesweeperResult{true};
}

void MinesweeperGameState::lose() {
    revealAllMines();
    Result = MinesweeperResult{false};
}

Error MinesweeperGameState::Reveal(MinesweeperPos pos) {
    if (Result) return ErrMinesweeperGameOver;
    if (!inBounds(pos)) return ErrMinesweeperOutOfBounds;
    if (!minesPlaced) placeMines(pos);
    minesweeperCell& c = At(pos);
    if (c.Flagged) return ErrMinesweeperFlagged;
    if (c.Revealed) return ErrMinesweeperAlreadyOpen;
    if (c.IsMine) {
        lose();
        return nullptr;
    }
    floodReveal(pos);
    checkWin();
    return nullptr;
}

// Opens the unflagged neighbours of an open cell once the flags around it equal its number;
// otherwise it does nothing and reports no error. The flags are counted, not checked: a "1" with
// its flag on the wrong cell leads to the real mine and loses the game.
Error MinesweeperGameState::Chord(MinesweeperPos pos) {
    if (Result) return ErrMinesweeperGameOver;
    if (!inBounds(pos)) return ErrMinesweeperOutOfBounds;
    if (!At(pos).Revealed) return ErrMinesweeperNotRevealed;
    MinesweeperPos nb[8];
    const int n = msNeighbors(*this, pos, nb);
    int flags = 0;
    for (int i = 0; i < n; ++i) flags += At(nb[i]).Flagged;
    if (flags != At(pos).AdjacentMines) return nullptr;
    for (int i = 0; i < n; ++i) {
        const minesweeperCell& c = At(nb[i]);
        // Tested afresh for each neighbour, as the flood from an earlier one may have opened it.
        if (c.Revealed || c.Flagged) continue;
        if (c.IsMine) {
            lose();
            return nullptr;
        }
        floodReveal(nb[i]);
    }
    checkWin();
    return nullptr;
}

Error MinesweeperGameState::ToggleFlag(MinesweeperPos pos) {
    if (Result) return ErrMinesweeperGameOver;  // a finished field stays as it ended
    if (!inBounds(pos)) return ErrMinesweeperOutOfBounds;
    minesweeperCell& c = At(pos);
    if (c.Revealed) return ErrMinesweeperAlreadyOpen;
    c.Flagged = !c.Flagged;
    // There is no upper limit, so with more flags than mines MinesRemaining goes below zero.
    FlagCount += c.Flagged ? 1 : -1;
    return nullptr;
}

}  // namespace kb
