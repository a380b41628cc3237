#pragma once
// Positions drawn as eight rows of text: '.' empty, w/b a man, W/B a king; row 0 first.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "checkers/checkers_bot.h"

namespace kb::test {

inline CheckersGameState Position(const std::array<const char*, 8>& rows, CheckersColor turn = CheckersWhite) {
    CheckersGameState g;
    for (int r = 0; r < 8; ++r) {
        const std::string row = rows[r];
        for (int c = 0; c < 8 && c < int(row.size()); ++c) {
            switch (row[c]) {
                case 'w': g.Board[r][c] = CheckersPiece{CheckersWhite, false}; break;
                case 'W': g.Board[r][c] = CheckersPiece{CheckersWhite, true}; break;
                case 'b': g.Board[r][c] = CheckersPiece{CheckersBlack, false}; break;
                case 'B': g.Board[r][c] = CheckersPiece{CheckersBlack, true}; break;
                default: break;
            }
        }
    }
    g.Turn = turn;
    return g;
}

// Square by its name, "a1" .. "h8".
inline CheckersPos Sq(const char* name) { return CheckersPos{8 - (name[1] - '0'), name[0] - 'a'}; }

}  // namespace kb::test

namespace kb::test {

// Step sequences of the given length, through the reference step list and Move.
inline int64_t PlainPerft(const CheckersGameState& g, int depth) {
    if (depth == 0) return 1;
    const auto steps = legalStepsForColor(g, g.Turn);
    if (depth == 1) return int64_t(steps.size());
    int64_t total = 0;
    for (const auto& st : steps) {
        CheckersGameState next = cloneCheckers(g);
        next.Move(st.From, st.To);
        total += PlainPerft(next, depth - 1);
    }
    return total;
}

}  // namespace kb::test
