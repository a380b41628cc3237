#pragma once
// The 101 bot: greedy and stateless; every computer seat uses it.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "oneohone/oneohone_game.h"
#include "base/random.h"

namespace kb {

extern const std::vector<std::string> oneOhOneNamePool;    // Russian
extern const std::vector<std::string> oneOhOneNamePoolEN;  // English
// The English pool when the current language is English, else the Russian one.
const std::vector<std::string>& activeOneOhOneNamePool();

std::string pickOneOhOneBotName(const std::set<std::string>& used, Rng& rng);
// n names, distinct while the pool of 8 lasts.
std::vector<std::string> newOneOhOneBotNames(int n, Rng& rng);

// Punishing cards first (the harsher the better), then queens, then penalty value.
int64_t oneOhOnePlayPriority(const Card& c);

struct OneOhOneBot {
    // The playable card of highest priority (first in hand on ties); none when nothing matches.
    std::optional<Card> DecideAction(const OneOhOneGameState& g) const;
    // One play, or draws until a drawn card is played or the turn passes.
    Error PlayFullTurn(OneOhOneGameState& g) const;
};

}  // namespace kb
