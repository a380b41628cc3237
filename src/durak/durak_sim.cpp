/*
 * Plays a match with a bot in every seat until the engine reports the end, then prints the outcome
 * and how many cards each player still holds. An engine error or the step limit cuts the run short
 * with a message instead.
 */
#include "durak/durak_sim.h"

#include <optional>
#include <string>
#include <vector>

#include "durak/durak_bot.h"
#include "base/format.h"

namespace kb {

void runDurakSimulationOn(DurakGameState game, std::ostream& out) {
    const DurakBot bot;
    // One step is one action of whichever seat is to act. The limit keeps the loop finite even if
    // a move leaves the state unchanged.
    for (int step = 0; step < durakSimMaxSteps && !game.isOver(); ++step) {
        if (Error err = bot.PlayFullTurn(game)) {
            out << Sprintf("ошибка на шаге %d: %v\n", step, err);
            return;
        }
    }
    // The engine sets Result together with the game-over phase, so having none here means the
    // steps ran out.
    if (!game.Result) {
        out << "партия не завершилась за отведённое число шагов\n";
        return;
    }
    const DurakResult& r = *game.Result;
    if (r.Stalemate) {
        out << "партия зашла в тупик и принудительно завершена вничью\n";
    } else if (r.NoLoser) {
        out << "ничья: все избавились от карт одновременно\n";
    } else {
        out << Sprintf("%s остался(лась) с картами на руках — дурак!\n", game.Players[size_t(r.Loser)].Name);
    }
    for (const DurakPlayer& p : game.Players)
        out << Sprintf("  %-10s карт: %-2d (%s)\n", p.Name, int(p.Hand.size()), p.Out ? "отбился" : "в игре");
}

void runDurakSimulation(std::ostream& out) {
    runDurakSimulationOn(NewDurakGame(newDurakBotNames(4, sharedRng()), -1), out);
}

}  // namespace kb
