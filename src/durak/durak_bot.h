#pragma once
// The Durak bot: greedy, stateless; it plays every computer seat.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "durak/durak_game.h"
#include "base/random.h"

namespace kb {

extern const std::vector<std::string> durakNamePool;    // Russian
extern const std::vector<std::string> durakNamePoolEN;  // English
// The English pool when the current language is English, else the Russian one.
const std::vector<std::string>& activeDurakNamePool();

// A name of the active pool not in used, chosen uniformly with rng; any pool name when all are used.
std::string pickDurakBotName(const std::set<std::string>& used, Rng& rng);
// n names, distinct while the pool lasts.
std::vector<std::string> newDurakBotNames(int n, Rng& rng);

// The first card of lowest strength (a later card wins only when strictly weaker).
std::optional<Card> weakestCard(const Hand& cards);
// What a defence costs the bot: its strength, plus 100 for a trump.
int durakDefendCost(const Card& c, Suit trump);

struct DurakBot {
    // The attacker's lead: the weakest non-trump, or the weakest trump when all are trumps.
    std::optional<Card> DecideAttack(const DurakGameState& g) const;
    // The current thrower's weakest card of a rank on the table, non-trumps first; none = pass.
    std::optional<Card> DecideThrowOrPass(const DurakGameState& g) const;
    // The cheapest card that beats the last attack card; none = take.
    std::optional<Card> DecideDefend(const DurakGameState& g) const;
    // One move for whoever is to act; the engine's error, if any.
    Error PlayFullTurn(DurakGameState& g) const;
};

}  // namespace kb
