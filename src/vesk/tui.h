#pragma once
// The Vesk table: the human in seat 0 against three bots, round after round.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game_screen.h"
#include "base/random.h"
#include "vesk/bot.h"
#include "vesk/game.h"

namespace kb {

class VeskModel : public BotPacedScreen {
public:
    // seed/shuffler let tests fix the bots and the deal; the menu uses NewModelWithStakes.
    VeskModel(int64_t startingCapital, int64_t ante, int64_t veskMultiplier, Rng rng, DeckShuffler shuffler = {});

    Cmd Init() override;
    std::string View() const override;

    const GameState& game() const { return game_; }
    GameState& mutableGame() { return game_; }  // for tests that set up a table
    int64_t humanIdx() const { return humanIdx_; }
    int cursor() const { return cursor_; }
    const std::vector<Card>& staged() const { return staged_; }
    bool hasBot(int64_t seat) const { return bots_.count(seat) > 0; }

private:
    // The engine's events since the last call, into the log.
    void logEvents() override;
    Cmd maybeScheduleBot() const;
    Cmd handleKey(const std::string& key) override;
    Cmd handleDrawKey(const std::string& key);
    Cmd handleActionKey(const std::string& key);
    void handleLayMeld();
    void handleAddToMeld(int n);
    Cmd handleBotMove() override;
    void startNewRound();
    std::string checkBankruptcies();
    void resetSelectionState();
    bool isStaged(const Card& c) const;

    std::string renderPlayers() const;
    std::string renderTable() const;
    std::string renderRoundResult() const;
    std::string topDiscardText() const;

    GameState game_;
    int64_t humanIdx_ = 0;
    std::map<int64_t, std::unique_ptr<BotStrategy>> bots_;
    int cursor_ = 0;
    std::vector<Card> staged_;  // in the order marked
    Rng rng_;
};

std::unique_ptr<VeskModel> NewModelWithStakes(int64_t startingCapital, int64_t ante, int64_t veskMultiplier);

}  // namespace kb
