/*
 * Picks an action from the current seat's total and carries it out on the game state.
 */
#include "blackjack/blackjack_bot.h"

#include <cstdint>
#include <string>

namespace kb {

std::string_view BlackjackBot::DecideAction(const BlackjackGameState& g) const {
    const BlackjackPlayer* p = g.current();
    if (!p) return "stand";
    const int64_t total = handTotal(p->Hand);
    // Tested before the hit rule, which would also take 11; with bet 10, balance 10 doubles and
    // balance 5 hits.
    if (p->Hand.size() == 2 && total == 11 && p->Balance >= p->Bet) return "double";
    if (total > 16) return "stand";
    return "hit";
}

Error BlackjackBot::PlayFullTurn(BlackjackGameState& g) const {
    if (g.Phase != BJPhase::BJPhasePlayerTurn) return nullptr;
    const std::string_view action = DecideAction(g);
    if (action == "hit") return g.Hit();
    if (action == "double") return g.DoubleDown();
    return g.Stand();
}

}  // namespace kb
