/*
 * Picks the computer players' names and their moves. PlayFullTurn reads the phase, asks the
 * matching Decide method for a card and hands the answer to the engine, which checks it and
 * changes the state. The Decide methods only read the state and look at no hand but that of the
 * seat to act. No card means taking the table when defending and passing when throwing in.
 */
#include "durak/durak_bot.h"

#include "cards/bot_names.h"
#include "core/lang.h"

namespace kb {

const std::vector<std::string> durakNamePool = {"Иван",   "Пётр",    "Алексей", "Дмитрий",
                                                "Сергей", "Николай", "Андрей",  "Михаил"};
const std::vector<std::string> durakNamePoolEN = {"John",  "Peter",    "Alex",   "James",
                                                  "Simon", "Nicholas", "Andrew", "Michael"};

const std::vector<std::string>& activeDurakNamePool() {
    return currentLang() == LangEN ? durakNamePoolEN : durakNamePool;
}

std::string pickDurakBotName(const std::set<std::string>& used, Rng& rng) {
    return pickNameFrom(activeDurakNamePool(), used, rng);
}

std::vector<std::string> newDurakBotNames(int n, Rng& rng) { return namesFrom(activeDurakNamePool(), n, rng); }

std::optional<Card> weakestCard(const Hand& cards) {
    std::optional<Card> best;
    for (const Card& c : cards)
        if (!best || durakRankOrder(c.rank) < durakRankOrder(best->rank)) best = c;
    return best;
}

// The 100 outweighs the widest rank gap, which is 8, so a trump is spent only when no plain card
// will do: a plain ace costs 8, the trump six 100.
int durakDefendCost(const Card& c, Suit trump) { return durakRankOrder(c.rank) + (c.suit == trump ? 100 : 0); }

namespace {

// The non-trumps of cards when there are any, else all of them.
Hand preferNonTrumps(const Hand& cards, Suit trump) {
    Hand plain;
    for (const Card& c : cards)
        if (c.suit != trump) plain.push_back(c);
    // The result is empty only when cards is, so a caller ends up without a card only when it had
    // none to offer.
    return plain.empty() ? cards : plain;
}

}  // namespace

std::optional<Card> DurakBot::DecideAttack(const DurakGameState& g) const {
    return weakestCard(preferNonTrumps(g.attacker().Hand, g.TrumpSuit));
}

std::optional<Card> DurakBot::DecideThrowOrPass(const DurakGameState& g) const {
    const int t = g.CurrentThrower();
    // A full table means a pass even with a matching rank in hand, because the engine would refuse
    // the card.
    if (t < 0 || int(g.Table.size()) >= g.attackCap) return std::nullopt;
    Hand candidates;
    for (const Card& c : g.Players[size_t(t)].Hand)
        if (g.tableHasRank(c.rank)) candidates.push_back(c);
    return weakestCard(preferNonTrumps(candidates, g.TrumpSuit));
}

std::optional<Card> DurakBot::DecideDefend(const DurakGameState& g) const {
    if (g.Table.empty()) return std::nullopt;
    const Card& attack = g.Table.back().Attack;
    std::optional<Card> best;
    int bestCost = 0;
    for (const Card& c : g.defender().Hand) {
        if (!durakBeats(attack, c, g.TrumpSuit)) continue;
        int cost = durakDefendCost(c, g.TrumpSuit);
        // Against the seven of clubs with hearts as trumps, the nine of clubs costs 3 and the six
        // of hearts 100, so the nine is played.
        if (!best || cost < bestCost) {
            best = c;
            bestCost = cost;
        }
    }
    return best;
}

Error DurakBot::PlayFullTurn(DurakGameState& g) const {
    switch (g.Phase) {
        case DurakPhaseAttack:
            if (auto c = DecideAttack(g)) return g.ThrowIn(*c);
            return nullptr;
        case DurakPhaseDefend:
            if (auto c = DecideDefend(g)) return g.Defend(*c);
            return g.Take();
        case DurakPhaseThrowIn:
            if (auto c = DecideThrowOrPass(g)) return g.ThrowIn(*c);
            return g.Pass();
        case DurakPhaseGameOver:
            return nullptr;
    }
    return nullptr;
}

}  // namespace kb
