#pragma once
// The headless "-sim" run: one Vesk round among four bots, its course and outcome in Russian.
#include <memory>
#include <ostream>
#include <vector>

#include "base/random.h"
#include "vesk/bot.h"
#include "vesk/game.h"

namespace kb {

inline constexpr int simulationMaxTurns = 500;

void runSimulation(std::ostream& out);
// The same with the bots' generator and the deal's shuffle given (tests).
void runSimulation(std::ostream& out, Rng& rng, DeckShuffler shuffler);
// Plays the prepared round with one strategy per seat and prints the outcome.
void playSimulation(std::ostream& out, GameState& g, const std::vector<std::unique_ptr<BotStrategy>>& bots,
                    Rng& rng);

}  // namespace kb
