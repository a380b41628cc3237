#pragma once
// The interactive Durak table: the human at seat 0 against 1 to 5 bots.
#include <memory>
#include <string>

#include "core/game_screen.h"
#include "durak/durak_bot.h"
#include "durak/durak_game.h"
#include "base/random.h"

namespace kb {

class DurakModel : public BotPacedScreen {
public:
    // A match already set up (the human at seat 0); rng picks the bot names of later matches.
    DurakModel(DurakGameState game, Rng rng);

    Cmd Init() override { return maybeScheduleBot(); }
    std::string View() const override;

    const DurakGameState& game() const { return game_; }
    int cursor() const { return cursor_; }

private:
    // The engine's events since the last call, into the log.
    void logEvents() override;
    // The seat whose move it is, -1 when the match is over.
    int currentActor() const;
    const Hand& currentHand() const;
    bool humanToAct() const { return !game_.isOver() && currentActor() == humanIdx_; }
    void resetSelection();
    Cmd maybeScheduleBot() const;

    Cmd handleKey(const std::string& key) override;
    Cmd handlePhaseKey(const std::string& key);
    Cmd afterHumanMove(Error err, std::string okMessage);
    Cmd handleBotMove() override;
    void newMatch();

    std::string renderPlayers() const;
    std::string renderTable() const;
    std::string renderResult() const;

    DurakGameState game_;
    int humanIdx_ = 0;
    DurakBot bot_;
    int cursor_ = 0;
    Rng rng_;
};

// numPlayers is clamped to 2..6; the bots get fresh names from the active pool.
std::unique_ptr<DurakModel> NewDurakModel(int players);
// The same with a given generator for the names (tests seed it).
std::unique_ptr<DurakModel> NewDurakModel(int players, Rng rng);

}  // namespace kb
