#pragma once
// The headless bot-only match of 1000 ("-sim-1000").
#include <ostream>

#include "thousand/thousand_game.h"

namespace kb {

inline constexpr int thousandSimMaxHands = 500;
inline constexpr int thousandSimMaxSteps = 2000;

// Plays game (bots in every seat) to the end of the match, printing each hand.
void runThousandSimulationOn(ThousandGameState game, std::ostream& out);
void runThousandSimulation(std::ostream& out);

}  // namespace kb
