#pragma once
// The rule-based computer player of 1000 and its name pools.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "thousand/thousand_game.h"
#include "base/random.h"

namespace kb {

extern const std::vector<std::string> thousandNamePool;    // Russian
extern const std::vector<std::string> thousandNamePoolEN;  // English
const std::vector<std::string>& activeThousandNamePool();
std::string pickThousandBotName(const std::set<std::string>& used, Rng& rng);
std::vector<std::string> newThousandBotNames(int n, Rng& rng);

// Card points plus the best marriage.
int64_t estimateHandStrength(const Hand& hand);
// The lowest thousandRankOrder; the earliest on ties. The zero card for an empty list.
Card weakestByThousandRank(const Hand& cards);

// Deterministic: the same state always gives the same decision.
struct ThousandBot {
    // (amount, true) to bid, (0, false) to pass.
    std::pair<int64_t, bool> DecideBid(const ThousandGameState& g) const;
    // The two cheapest cards, marriage cards kept; first to the seat after the declarer.
    std::pair<Card, Card> DecideDiscards(const Hand& hand) const;
    Card DecidePlay(const ThousandGameState& g) const;
    // One step: a bid or pass, both discards, or one card. Nothing once the hand is over.
    Error PlayFullTurn(ThousandGameState& g) const;
};

}  // namespace kb
