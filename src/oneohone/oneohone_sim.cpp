/*
 * Plays a whole 101 match with bots and writes the outcome of each round as text. The outer loop
 * runs rounds and the inner one runs bot turns until the round is over, then the result is printed
 * and NextRound deals again. An error or an exhausted limit stops the run with a message.
 */
#include "oneohone/oneohone_sim.h"

#include <optional>
#include <string>
#include <vector>

#include "oneohone/oneohone_bot.h"
#include "base/format.h"

namespace kb {

void runOneOhOneSimulation(std::ostream& out) {
    runOneOhOneSimulationOn(NewOneOhOneGame(newOneOhOneBotNames(4, sharedRng()), -1), out);
}

// The game is taken by value, so the caller's own copy is not played on.
void runOneOhOneSimulationOn(OneOhOneGameState game, std::ostream& out) {
    const OneOhOneBot bot;
    for (int round = 1; round <= oneOhOneSimMaxRounds; ++round) {
        // A successful step makes at least one counted play or pass, so the step limit must stay
        // above maxOneOhOneTurns for a long round to end as a stalemate first.
        for (int step = 0; step < oneOhOneSimMaxSteps && game.Phase != OneOhOnePhaseRoundOver; ++step) {
            if (Error err = bot.PlayFullTurn(game)) {
                out << Sprintf("ошибка на шаге %d: %v\n", step, err);
                return;
            }
        }
        if (!game.Result) {
            out << "раунд не завершился за отведённое число шагов\n";
            return;
        }
        const OneOhOneRoundResult& r = *game.Result;
        // A stalemate has Winner at -1, so it must be handled before Players is indexed.
        if (r.Stalemate) {
            out << Sprintf("--- Раунд %d: тупик, счёт не изменился ---\n", round);
        } else {
            out << Sprintf("--- Раунд %d: %s избавился(лась) от карт первым(ой)", round,
                           game.Players[size_t(r.Winner)].Name);
            if (r.QueenBonus) out << " (бонус за даму!)";
            out << "\n";
            for (size_t i = 0; i < game.Players.size(); ++i) {
                const OneOhOnePlayer& p = game.Players[i];
                out << Sprintf("  %-10s %+-4d очков за раунд (итого: %d)\n", p.Name, r.ScoreDeltas[i], p.Score);
            }
        }
        if (r.MatchOver) {
            if (r.NoWinner) out << "Партия завершилась без победителя.\n";
            else out << Sprintf("Партия окончена! Победитель: %s\n", game.Players[size_t(r.MatchWinner)].Name);
            return;
        }
        // This clears or replaces the Result that r refers to, so r must not be used after it.
        game.NextRound();
    }
    out << "матч не завершился за отведённое число раундов\n";
}

}  // namespace kb
