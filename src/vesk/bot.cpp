/*
 * Plays whole turns for three bot levels and builds rosters of them. Each PlayTurn passes its own
 * draw rule, discard rule and declare limit to playTurn, which drives the GameState through the
 * turn. A null Error means success.
 */
#include "vesk/bot.h"

#include <set>

#include "cards/bot_names.h"
#include "vesk/bot_heuristics.h"

namespace kb {

namespace {

// The skeleton all three bots share; they differ in the draw and discard choices.
Error playTurn(GameState& g, int64_t declareLimit, Error (*draw)(GameState&),
               const std::function<Card(const Hand&)>& chooseDiscard) {
    // Dropping is decided before the draw and ends the turn, whether or not Drop itself succeeded.
    auto [dropped, dropErr] = maybeBotDrop(g);
    if (dropped) return dropErr;
    if (Error err = draw(g)) return err;
    // Each step can end the game, so it is checked before the next move.
    if (g.over()) return nullptr;
    // A hand worth exactly the limit already declares, before any meld is laid.
    if (g.current().HandValue() <= declareLimit) return g.DeclareVesk().second;
    layAllAvailableMelds(g);
    if (g.over()) return nullptr;
    tryExtendTableMelds(g);
    if (g.over()) return nullptr;
    // The hand is read again here because laying melds has changed it.
    return g.Discard(chooseDiscard(g.current().Hand));
}

}  // namespace

Error SimpleBot::PlayTurn(GameState& g, Rng&) {
    return playTurn(g, g.VeskThreshold, simpleDrawDecision, chooseDiscardSimple);
}

Error MediumBot::PlayTurn(GameState& g, Rng&) {
    return playTurn(g, g.VeskThreshold, mediumDrawDecision, deadestCard);
}

Error VeskBot::PlayTurn(GameState& g, Rng& rng) {
    const int64_t limit = Threshold != 0 ? Threshold : g.VeskThreshold;
    return playTurn(g, limit, mediumDrawDecision, [&rng](const Hand& h) { return chooseDiscardWithNoise(h, rng); });
}

// The position is what randomBotStrategy draws, so a new order changes which level a given number
// yields.
const std::vector<botLevel> botLevels = {
    {"простой", [] { return std::unique_ptr<BotStrategy>(new SimpleBot()); }},
    {"средний", [] { return std::unique_ptr<BotStrategy>(new MediumBot()); }},
    {"Веск", [] { return std::unique_ptr<BotStrategy>(new VeskBot(0)); }},
};

std::pair<std::unique_ptr<BotStrategy>, std::string> randomBotStrategy(Rng& rng) {
    const botLevel& level = botLevels[size_t(rng.Intn(int64_t(botLevels.size())))];
    return {level.New(), level.Suffix};
}

BotRoster newBotRoster(int n, Rng& rng) {
    BotRoster roster;
    std::set<std::string> used;
    for (int i = 0; i < n; ++i) {
        // Name first, then level: swapping these calls gives another roster from the same
        // generator state. names[i] belongs to strategies[i].
        std::string name = pickBotName(used, rng);
        // Copied into the set before the move below empties name.
        used.insert(name);
        roster.names.push_back(std::move(name));
        roster.strategies.push_back(randomBotStrategy(rng).first);
    }
    return roster;
}

}  // namespace kb
