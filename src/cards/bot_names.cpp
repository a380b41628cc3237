/*
 * Picks random names for bots, avoiding repeats where it can. The picks all end in pickNameFrom;
 * namesFrom feeds it a used set that grows with each name, and the last two functions hand it the
 * current language's pool.
 */
#include "cards/bot_names.h"

#include <cstdint>

#include "core/lang.h"

namespace kb {

const std::vector<std::string> botNamePool = {"Костоправ", "Гоблин", "Одноглазый", "Ворон", "Ильмо"};
const std::vector<std::string> botNamePoolEN = {"Bonesetter", "Goblin", "One-Eye", "Raven", "Ilmo"};

const std::vector<std::string>& activeBotNamePool() {
    return currentLang() == LangEN ? botNamePoolEN : botNamePool;
}

std::string pickNameFrom(const std::vector<std::string>& pool, const std::set<std::string>& used, Rng& rng) {
    std::vector<const std::string*> free;
    for (const auto& n : pool)
        if (!used.count(n)) free.push_back(&n);
    if (!free.empty()) return *free[size_t(rng.Intn(int64_t(free.size())))];
    // Reached once all names are taken: a sixth name from a pool of five repeats one. The pool
    // must not be empty, as there would be nothing to index.
    return pool[size_t(rng.Intn(int64_t(pool.size())))];
}

std::vector<std::string> namesFrom(const std::vector<std::string>& pool, int n, Rng& rng) {
    std::set<std::string> used;
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
        names.push_back(pickNameFrom(pool, used, rng));
        used.insert(names.back());
    }
    return names;
}

std::string pickBotName(const std::set<std::string>& used, Rng& rng) {
    return pickNameFrom(activeBotNamePool(), used, rng);
}

std::vector<std::string> newBotNames(int n, Rng& rng) { return namesFrom(activeBotNamePool(), n, rng); }

}  // namespace kb
