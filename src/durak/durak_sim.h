#pragma once
// The headless bot-only Durak match behind "-sim-durak".
#include <ostream>

#include "durak/durak_game.h"

namespace kb {

inline constexpr int durakSimMaxSteps = 10000;

// Four bots with names from the Russian pool on a freshly shuffled deck; fixed Russian output.
void runDurakSimulation(std::ostream& out);
// Plays the given match to its end with bots and prints its course and outcome.
void runDurakSimulationOn(DurakGameState game, std::ostream& out);

}  // namespace kb
