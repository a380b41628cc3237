/*
 * Plays a whole match of bots against each other and prints each hand's result and the final
 * winner. One stateless bot acts for whichever seat is due, and limits on steps and hands make the
 * run end even if a hand or the match does not.
 */
#include "thousand/thousand_sim.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "thousand/thousand_bot.h"
#include "base/format.h"

namespace kb {

void runThousandSimulationOn(ThousandGameState game, std::ostream& out) {
    const ThousandBot bot;
    for (int hand = 1; hand <= thousandSimMaxHands; ++hand) {
        for (int step = 0; step < thousandSimMaxSteps && game.Phase != ThousandPhaseHandOver; ++step) {
            if (Error err = bot.PlayFullTurn(game)) {
                out << Sprintf("ошибка на шаге %d (фаза %v): %v\n", step, int64_t(game.Phase), err);
                return;
            }
        }
        // Result is set only when the eighth trick ends the hand, so its absence means the step
        // limit ran out.
        if (!game.Result) {
            out << "раздача не завершилась за отведённое число шагов\n";
            return;
        }
        const ThousandHandResult& r = *game.Result;
        out << Sprintf("--- Раздача %d: %s %s ставку %d ---\n", hand, game.Players[size_t(r.DeclarerIdx)].Name,
                       r.Made ? "выполнил(а)" : "не выполнил(а)", r.FinalBid);
        for (size_t i = 0; i < game.Players.size(); ++i)
            out << Sprintf("  %-10s %+-5d очков (итого: %d)\n", game.Players[i].Name, r.ScoreDeltas[i],
                           game.Players[i].Score);
        if (r.MatchOver) {
            out << Sprintf("Партия окончена! Победитель: %s\n", game.Players[size_t(r.MatchWinner)].Name);
            return;
        }
        // This resets Result, so r must not be used afterwards.
        game.NextHand();
    }
    out << "матч не завершился за отведённое число раздач\n";
}

// Index -1 matches no seat, so no player is marked human.
void runThousandSimulation(std::ostream& out) {
    runThousandSimulationOn(NewThousandGame(newThousandBotNames(3, sharedRng()), -1), out);
}

}  // namespace kb
