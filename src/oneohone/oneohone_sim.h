#pragma once
// The headless bot-only 101 match behind "-sim-101".
#include <ostream>

#include "oneohone/oneohone_game.h"

namespace kb {

inline constexpr int oneOhOneSimMaxRounds = 200;
inline constexpr int oneOhOneSimMaxSteps = 6000;

// Four bots on freshly shuffled decks; fixed Russian output.
void runOneOhOneSimulation(std::ostream& out);
// Plays the given match round by round with bots and prints each round and the outcome.
void runOneOhOneSimulationOn(OneOhOneGameState game, std::ostream& out);

}  // namespace kb
