#pragma once
// The one bot that plays every computer seat: doubles on 11, stands above 16, else hits.
#include <string_view>

#include "blackjack/blackjack_game.h"

namespace kb {

struct BlackjackBot {
    // "hit", "stand" or "double" for the current seat.
    std::string_view DecideAction(const BlackjackGameState& g) const;
    // One decided action for the current seat; nothing outside the players' turn.
    Error PlayFullTurn(BlackjackGameState& g) const;
};

}  // namespace kb
