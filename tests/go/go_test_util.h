/*
 * Turns text rows into a Go game and a board back into text rows, so tests can draw positions and
 * compare boards as strings.
 */
#pragma once
// Positions from text rows ("X" black, "O" white, "." empty) for the Go tests.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "go/go_game.h"

namespace kb::test {

inline GoGameState GoFromRows(const std::vector<std::string>& rows, GoColor turn = GoBlack) {
    // Checked before the game is built, because the number of rows serves as the length of both
    // sides.
    for (const std::string& row : rows)
        if (row.size() != rows.size()) throw std::invalid_argument("board rows must be square: " + row);
    GoGameState g = NewGoGame(int64_t(rows.size()));
    // Stones are set straight on the board, without Play, and a character other than X or O gives
    // an empty point.
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            g.Board.set({int64_t(r), int64_t(c)}, rows[r][c] == 'X'   ? GoBlack
                                                  : rows[r][c] == 'O' ? GoWhite
                                                                      : GoEmpty);
    g.Turn = turn;
    return g;
}

inline std::vector<std::string> GoRows(const GoBoard& b) {
    std::vector<std::string> out;
    for (int64_t r = 0; r < b.size(); ++r) {
        std::string line;
        for (int64_t c = 0; c < b.size(); ++c)
            line += b.at(r, c) == GoBlack ? 'X' : b.at(r, c) == GoWhite ? 'O' : '.';
        out.push_back(line);
    }
    return out;
}

}  // namespace kb::test
