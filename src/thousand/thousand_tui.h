#pragma once
// The interactive 1000 table: the human at seat 0 against two bots.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/game_screen.h"
#include "thousand/thousand_bot.h"
#include "thousand/thousand_game.h"
#include "base/random.h"

namespace kb {

class ThousandModel : public BotPacedScreen {
public:
    explicit ThousandModel(ThousandGameState game);

    Cmd Init() override { return maybeScheduleBot(); }
    std::string View() const override;

    const ThousandGameState& game() const { return game_; }
    int64_t cursor() const { return cursor_; }
    int64_t bidAmount() const { return bidAmount_; }

    // The seat to act in the current phase, -1 once the hand is over.
    int64_t actorForPhase() const;

private:
    const Hand& currentHand() const;
    bool handOver() const { return game_.Phase == ThousandPhaseHandOver; }
    bool humanToAct() const { return !handOver() && actorForPhase() == humanIdx_; }
    void resetSelection();
    Cmd maybeScheduleBot() const;

    Cmd handleKey(const std::string& key) override;
    Cmd handleBiddingKey(const std::string& key);
    Cmd handleDiscardKey(const std::string& key);
    Cmd handleTrickKey(const std::string& key);
    // Moves the cursor for h/l and the arrows; the card under it for enter or space.
    std::optional<Card> chosenCard(const std::string& key);
    Cmd handleBotMove() override;
    // The engine's events since the last call, into the log.
    void logEvents() override;

    std::string renderPlayers() const;
    std::string renderTrick() const;
    std::string renderResult() const;
    std::string seatName(int64_t seat) const;

    ThousandGameState game_;
    int64_t humanIdx_ = 0;
    ThousandBot bot_;
    int64_t cursor_ = 0;
    int64_t bidAmount_ = 0;
};

std::string suitName(Suit s);

std::unique_ptr<ThousandModel> NewThousandModel();
// The same with a given generator for the bot names and a fixed shuffler (tests).
std::unique_ptr<ThousandModel> NewThousandModel(Rng& rng, ThousandShuffler shuffler);

}  // namespace kb
