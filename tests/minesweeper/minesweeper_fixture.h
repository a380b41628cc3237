#pragma once
// Hand-drawn fields: '*' a mine, anything else a free cell. Mines count as placed.
#include <string>
#include <vector>

#include "minesweeper/minesweeper_game.h"

namespace kb::test {

inline MinesweeperGameState Field(const std::vector<std::string>& rows) {
    const int h = int(rows.size()), w = int(rows[0].size());
    int mines = 0;
    for (const auto& r : rows)
        for (char ch : r) mines += ch == '*';
    MinesweeperGameState g(w, h, mines, Rng(1));
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) g.At({r, c}).IsMine = rows[size_t(r)][size_t(c)] == '*';
    g.countAdjacentMines();
    g.minesPlaced = true;
    return g;
}

// The field as text: 'o' open, 'F' flagged, '#' closed, '*' an open mine.
inline std::vector<std::string> Picture(const MinesweeperGameState& g) {
    std::vector<std::string> out;
    for (int r = 0; r < g.Height; ++r) {
        std::string line;
        for (int c = 0; c < g.Width; ++c) {
            const minesweeperCell& cell = g.At({r, c});
            line += cell.Revealed ? (cell.IsMine ? '*' : 'o') : (cell.Flagged ? 'F' : '#');
        }
        out.push_back(line);
    }
    return out;
}

}  // namespace kb::test
