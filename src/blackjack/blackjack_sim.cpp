/*
 * Plays a fixed number of all-bot rounds and prints how each seat was settled. Balances pass from
 * round to round through NextRound, and an error or an unfinished round ends the run early.
 */
#include "blackjack/blackjack_sim.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "blackjack/blackjack_bot.h"
#include "cards/bot_names.h"
#include "base/format.h"

namespace kb {

namespace {
constexpr int simRounds = 5;
// Counts actions of the whole table in one round, not of one seat, so that a round that never ends
// cannot hang the run.
constexpr int maxSteps = 100;
}  // namespace

void runBlackjackSimulation(std::ostream& out) { runBlackjackSimulation(out, sharedRng(), {}); }

void runBlackjackSimulation(std::ostream& out, Rng& rng, const BlackjackShuffler& shuffler) {
    const std::vector<std::string> names = newBotNames(3, rng);
    BlackjackGameState g = NewBlackjackRound(names, -1, 1000, 10, std::nullopt, shuffler);
    const BlackjackBot bot;
    for (int round = 1; round <= simRounds; ++round) {
        for (int step = 0; step < maxSteps && !g.roundOver(); ++step) {
            if (Error err = bot.PlayFullTurn(g)) {
                out << Sprintf("ошибка на шаге %d: %v\n", step, err);
                return;
            }
        }
        if (!g.Result) {
            out << "раунд не завершился за отведённое число шагов\n";
            return;
        }
        out << Sprintf("--- Раунд %d --- дилер: %d", round, g.Result->DealerTotal);
        if (g.Result->DealerBusted) out << " (перебор)";
        out << "\n";
        for (size_t i = 0; i < g.Players.size(); ++i) {
            // Results are matched to seats by index, so PlayerResults must hold an entry for each
            // player.
            const BlackjackPlayerResult& r = g.Result->PlayerResults[i];
            out << Sprintf("  %-10s %-10s изменение капитала: %+d (итого: %d)\n", g.Players[i].Name, r.Outcome,
                           r.Delta, g.Players[i].Balance);
        }
        // No round is dealt after the last one has been printed.
        if (round < simRounds) g = g.NextRound();
    }
}

}  // namespace kb
