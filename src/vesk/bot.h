#pragma once
// The three Vesk bots, their levels and the roster builder.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/random.h"
#include "vesk/game.h"

namespace kb {

class BotStrategy {
public:
    virtual ~BotStrategy() = default;
    // Plays the whole turn of the current player, who must be in PhaseDraw.
    virtual Error PlayTurn(GameState& g, Rng& rng) = 0;
};

class SimpleBot : public BotStrategy {
public:
    Error PlayTurn(GameState& g, Rng& rng) override;
};

class MediumBot : public BotStrategy {
public:
    Error PlayTurn(GameState& g, Rng& rng) override;
};

class VeskBot : public BotStrategy {
public:
    explicit VeskBot(int64_t threshold = 0) : Threshold(threshold) {}
    Error PlayTurn(GameState& g, Rng& rng) override;
    int64_t Threshold;  // 0: the game's VeskThreshold
};

struct botLevel {
    std::string Suffix;
    std::function<std::unique_ptr<BotStrategy>()> New;
};
// Simple, medium, Vesk, in this order.
extern const std::vector<botLevel> botLevels;

// One of botLevels, uniformly: a fresh strategy and its suffix.
std::pair<std::unique_ptr<BotStrategy>, std::string> randomBotStrategy(Rng& rng);

struct BotRoster {
    std::vector<std::string> names;
    std::vector<std::unique_ptr<BotStrategy>> strategies;
};
// n bots with names distinct while the active pool lasts.
BotRoster newBotRoster(int n, Rng& rng);

}  // namespace kb
