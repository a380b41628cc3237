#pragma once
// Bot names for the card games, from one fixed pool per language.
#include <set>
#include <string>
#include <vector>

#include "base/random.h"

namespace kb {

extern const std::vector<std::string> botNamePool;    // Russian
extern const std::vector<std::string> botNamePoolEN;  // English
// The English pool when the current language is English, else the Russian one.
const std::vector<std::string>& activeBotNamePool();

// A name of pool not in used (uniformly); a repeat from the whole pool when all are used.
std::string pickNameFrom(const std::vector<std::string>& pool, const std::set<std::string>& used, Rng& rng);
// n names from pool, distinct while the pool lasts.
std::vector<std::string> namesFrom(const std::vector<std::string>& pool, int n, Rng& rng);

// The same over the active pool of the card-game bots.
std::string pickBotName(const std::set<std::string>& used, Rng& rng);
std::vector<std::string> newBotNames(int n, Rng& rng);

}  // namespace kb
