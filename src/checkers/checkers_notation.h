#pragma once
// Draughts moves as players write them, for the game's log: "c3-d4" for a simple move and
// the squares of a capture chain joined by colons, "c3:e5:g3". A chain is played one jump at a
// time, so its notation grows step by step until the turn passes.
#include <optional>
#include <string>

#include "checkers/checkers_game.h"

namespace kb {

// "a1" is the bottom left square as shown (row 7, column 0).
std::string CheckersSquareName(CheckersPos p);
// Whether the step from -> to of the side to move in `s` is a jump.
bool CheckersStepCaptures(const CheckersGameState& s, CheckersPos from, CheckersPos to);

class CheckersNotation {
public:
    // Adds a step that was just played; returns the whole move once the step ended it (the
    // turn passed or the game ended), and nothing while the chain goes on.
    std::optional<std::string> step(CheckersPos from, CheckersPos to, bool captured, bool moveEnded);
    // The chain so far (empty between moves).
    const std::string& pending() const { return text_; }
    void clear() { text_.clear(); }

private:
    std::string text_;
};

}  // namespace kb
