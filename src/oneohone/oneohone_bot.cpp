/*
 * Supplies the names and the moves of the computer players in 101. DecideAction scores the
 * playable cards of the current hand with oneOhOnePlayPriority, and PlayFullTurn carries out the
 * choice or draws when there is none. The bot keeps no state, so its choice depends on the game
 * alone.
 */
#include "oneohone/oneohone_bot.h"

#include "cards/bot_names.h"
#include "core/lang.h"

namespace kb {

const std::vector<std::string> oneOhOneNamePool = {"Мария",   "Анна",     "Ольга", "Елена",
                                                   "Наталья", "Светлана", "Ирина", "Татьяна"};
const std::vector<std::string> oneOhOneNamePoolEN = {"Mary",    "Anna",   "Olivia", "Helen",
                                                     "Natalie", "Sylvia", "Irene",  "Diana"};

const std::vector<std::string>& activeOneOhOneNamePool() {
    return currentLang() == LangEN ? oneOhOneNamePoolEN : oneOhOneNamePool;
}

std::string pickOneOhOneBotName(const std::set<std::string>& used, Rng& rng) {
    return pickNameFrom(activeOneOhOneNamePool(), used, rng);
}

std::vector<std::string> newOneOhOneBotNames(int n, Rng& rng) { return namesFrom(activeOneOhOneNamePool(), n, rng); }

// The bands do not overlap: the king of spades gives 100 + 10 * 4 = 140, a seven 120, a six 110,
// an ace 100, a queen 90, and the rest their card value, at most 10 for a ten.
int64_t oneOhOnePlayPriority(const Card& c) {
    const OneOhOneEffect e = oneOhOneCardEffect(c);
    if (e.skip) return 100 + 10 * int64_t(e.draws);
    if (c.rank == Queen) return 90;
    return oneOhOneCardValue(c);
}

std::optional<Card> OneOhOneBot::DecideAction(const OneOhOneGameState& g) const {
    if (g.Phase != OneOhOnePhasePlay) return std::nullopt;
    std::optional<Card> best;
    int64_t bestPrio = 0;
    for (const Card& c : g.current().Hand) {
        if (!g.canPlay(c)) continue;
        const int64_t p = oneOhOnePlayPriority(c);
        if (!best || p > bestPrio) {
            best = c;
            bestPrio = p;
        }
    }
    return best;
}

Error OneOhOneBot::PlayFullTurn(OneOhOneGameState& g) const {
    if (g.Phase != OneOhOnePhasePlay) return nullptr;
    const int me = g.CurrentPlayerIdx;
    while (g.Phase == OneOhOnePhasePlay && g.CurrentPlayerIdx == me) {
        // Draw plays a matching card by itself, so drawing repeats until that play or a pass moves
        // the turn or ends the round.
        if (const std::optional<Card> c = DecideAction(g)) return g.PlayCard(*c);
        if (Error err = g.Draw()) return err;
    }
    return nullptr;
}

}  // namespace kb
