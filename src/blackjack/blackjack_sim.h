#pragma once
// The headless "-sim-blackjack" run: three bots, five rounds, printed in fixed Russian.
#include <ostream>

#include "blackjack/blackjack_game.h"
#include "base/random.h"

namespace kb {

void runBlackjackSimulation(std::ostream& out);
// The same run with the name generator and the deck shuffle given (reproducible in tests).
void runBlackjackSimulation(std::ostream& out, Rng& rng, const BlackjackShuffler& shuffler);

}  // namespace kb
