/*
 * Names squares and strings the steps of one move together, giving the text away and starting
 * afresh once the move ends.
 */
#include "checkers/checkers_notation.h"

namespace kb {

std::string CheckersSquareName(CheckersPos p) {
    if (!inBounds(p)) return "??";
    return {char('a' + p.Col), char('8' - p.Row)};
}

bool CheckersStepCaptures(const CheckersGameState& s, CheckersPos from, CheckersPos to) {
    if (!inBounds(from)) return false;
    for (const auto& o : s.LegalMovesFrom(from))
        if (o.To == to) return o.Capture.has_value();
    return false;
}

std::optional<std::string> CheckersNotation::step(CheckersPos from, CheckersPos to, bool captured, bool moveEnded) {
    // Only the first step writes its start: c3 to e5 gives "c3:e5", then e5 to g3 adds ":g3".
    if (text_.empty()) text_ = CheckersSquareName(from);
    text_ += (captured ? ":" : "-") + CheckersSquareName(to);
    if (!moveEnded) return std::nullopt;
    std::string done = std::move(text_);
    text_.clear();
    return done;
}

}  // namespace kb
