#pragma once
// The interactive 101 table: the human at seat 0 against 1 to 5 bots.
#include <memory>
#include <string>

#include "core/game_screen.h"
#include "oneohone/oneohone_bot.h"
#include "oneohone/oneohone_game.h"
#include "base/random.h"

namespace kb {

class OneOhOneModel : public BotPacedScreen {
public:
    // A match already set up with the human at seat 0.
    explicit OneOhOneModel(OneOhOneGameState game);

    Cmd Init() override { return maybeScheduleBot(); }
    std::string View() const override;

    const OneOhOneGameState& game() const { return game_; }
    OneOhOneGameState& mutableGame() { return game_; }  // tests arrange positions
    int cursor() const { return cursor_; }

private:
    bool playing() const { return game_.Phase == OneOhOnePhasePlay; }
    bool humanToAct() const { return playing() && game_.CurrentPlayerIdx == humanIdx_; }
    const Hand& currentHand() const;
    void resetSelection();
    Cmd maybeScheduleBot() const;

    Cmd handleKey(const std::string& key) override;
    Cmd afterHumanMove(Error err, std::string okMessage);
    // The engine's events since the last call, into the log.
    void logEvents() override;
    Cmd handleBotMove() override;

    std::string renderPlayers() const;
    std::string renderResult() const;

    OneOhOneGameState game_;
    int humanIdx_ = 0;
    OneOhOneBot bot_;
    int cursor_ = 0;
};

// players is clamped to 2..6; the bots get names from the active pool.
std::unique_ptr<OneOhOneModel> NewOneOhOneModel(int players);
// The same with a given generator for the names and a deck order (tests fix both).
std::unique_ptr<OneOhOneModel> NewOneOhOneModel(int players, Rng& rng, OneOhOneShuffler shuffler = {});

}  // namespace kb
