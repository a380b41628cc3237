/*
 * Plays one Vesk round among bots with no screen and writes the outcome to a stream in Russian.
 * runSimulation draws four bots, deals the round and passes it to playSimulation, which gives each
 * turn to the strategy at the index of the current seat. The outcome is then read from the Result
 * held in the game state.
 */
#include "vesk/simulation.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/format.h"
#include "core/text_table.h"

namespace kb {

namespace {

// The simulation speaks Russian whatever the language setting.
std::string russian(const char* key) {
    // A key missing from the table comes back as the text itself.
    const auto& table = translations();
    auto it = table.find(key);
    return std::string(it == table.end() ? std::string_view(key) : it->second.ru);
}

}  // namespace

void playSimulation(std::ostream& out, GameState& g, const std::vector<std::unique_ptr<BotStrategy>>& bots,
                    Rng& rng) {
    for (int turn = 0; turn < simulationMaxTurns && !g.over(); ++turn) {
        const std::string name = g.current().Name;
        // Seat N is played by bots[N]; a missing or null entry ends the loop early.
        BotStrategy* bot = size_t(g.CurrentPlayer) < bots.size() ? bots[size_t(g.CurrentPlayer)].get() : nullptr;
        if (!bot) break;
        if (Error err = bot->PlayTurn(g, rng)) {
            out << Sprintf("ошибка на ходу %s: %v\n", name, err);
            break;
        }
    }
    // Result, not the way the loop ended, decides what is printed: the cap, a missing strategy and
    // a failed turn all arrive here.
    if (!g.Result) {
        out << "партия не завершилась за отведённое число ходов\n";
        return;
    }
    const RoundResult& r = *g.Result;
    const std::string winner = g.Players[size_t(r.Winner)].Name;
    if (r.DeadRound) {
        out << Sprintf("раунд закончился вничью: колода и сброс исчерпаны (банк %d возвращён игрокам)\n", r.Pot);
    } else if (r.VeskCall) {
        // Pot is stored unmultiplied: four antes of 5 make 20, shown as 40 at ×2.
        out << Sprintf("%s объявил(а) Веск и забрал(а) банк ×%d (%d)!\n", winner, g.VeskMultiplier,
                       r.Pot * g.VeskMultiplier);
    } else if (r.DropCall) {
        if (r.DropCaught)
            out << Sprintf(russian("vesk.result.drop_caught"), winner) << "\n";
        else
            out << Sprintf(russian("vesk.result.drop_success"), winner, r.Pot) << "\n";
    } else {
        out << Sprintf("%s избавился(лась) от всех карт и забрал(а) банк (%d)!\n", winner, r.Pot);
    }
    for (size_t i = 0; i < g.Players.size(); ++i)
        out << Sprintf("  %-20s изменение капитала: %+d (итого: %d)\n", g.Players[i].Name, r.BalanceDeltas[i],
                       g.Players[i].Balance);
}

void runSimulation(std::ostream& out, Rng& rng, DeckShuffler shuffler) {
    BotRoster roster = newBotRoster(4, rng);
    auto [g, err] = NewGameWithStakes(roster.names, -1, 100, 5, 2, std::move(shuffler));
    if (err) {
        out << err << "\n";
        return;
    }
    playSimulation(out, g, roster.strategies, rng);
}

void runSimulation(std::ostream& out) { runSimulation(out, sharedRng(), {}); }

}  // namespace kb
