#pragma once
// The Go screen: the human plays Black against the bot (White).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/game_screen.h"
#include "go/go_bot.h"
#include "go/go_game.h"
#include "base/random.h"
#include "tui/fit.h"

namespace kb {

class GoModel : public BotPacedScreen {
public:
    // size is clamped to 1..19 (there are 19 column letters); rnd drives the bot.
    GoModel(int64_t size, GoDifficulty difficulty, Rng rnd);

    Cmd Init() override;
    std::string View() const override;

    const GoGameState& game() const { return game_; }
    GoGameState& game() { return game_; }
    GoPos cursor() const { return cursor_; }
    // The point of the last stone placed by either side; none before the first.
    const std::optional<GoPos>& lastStone() const { return lastStone_; }

    std::string renderBoard() const;
    GridBoard boardGrid() const;

private:
    Cmd maybeScheduleBot() const;
    Cmd handleKey(const std::string& key) override;
    Cmd handleBotMove() override;
    Cmd startNewGame();
    // The engine's account of the move just made, into the log (and the result once over).
    void logLastMove();
    GoPos centre() const { return GoPos{size_ / 2, size_ / 2}; }

    GoGameState game_;
    GoBot bot_;
    Rng rnd_;
    GoColor human_ = GoBlack;
    GoPos cursor_;
    std::optional<GoPos> lastStone_;
    int64_t size_;
    GoDifficulty difficulty_;
};

// The screen for a new game; its generator is seeded from the clock in nanoseconds.
std::unique_ptr<GoModel> NewGoModel(int size, GoDifficulty difficulty);

}  // namespace kb
