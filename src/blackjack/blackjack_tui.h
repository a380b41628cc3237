#pragma once
// The Blackjack table: the human at seat 0 and up to five bots, each against the dealer.
#include <cstdint>
#include <memory>
#include <string>

#include "core/game_screen.h"
#include "blackjack/blackjack_bot.h"
#include "blackjack/blackjack_game.h"

namespace kb {

class BlackjackModel : public BotPacedScreen {
public:
    // Hosts a round already dealt; the human sits at seat 0.
    explicit BlackjackModel(BlackjackGameState game);

    Cmd Init() override { return maybeScheduleBot(); }
    std::string View() const override;

    const BlackjackGameState& game() const { return game_; }

private:
    Cmd handleKey(const std::string& key) override;
    Cmd handleBotMove() override;
    Cmd maybeScheduleBot() const;
    bool humanToAct() const;
    bool botToAct() const;
    std::string renderPlayers() const;
    std::string renderResult() const;

    BlackjackGameState game_;
    int humanIdx_ = 0;
    BlackjackBot bot_;
};

// numPlayers is clamped to 1..6; seat 0 is "You", the others get bot names.
std::unique_ptr<BlackjackModel> NewBlackjackModel(int numPlayers, int64_t startingCapital, int64_t bet);

}  // namespace kb
