#pragma once
// The draughts screen: the human (White) against the bot (Black), one step per key or tick.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_screen.h"
#include "checkers/checkers_bot.h"

namespace kb {

class CheckersModel : public GameScreen {
public:
    explicit CheckersModel(int64_t depth);

    Cmd Init() override;
    Cmd Update(const Msg& msg) override;
    std::string View() const override;

    const CheckersGameState& game() const { return game_; }
    const CheckersBot& bot() const { return bot_; }
    CheckersPos cursor() const { return cursor_; }
    const std::optional<CheckersPos>& selected() const { return selected_; }
    // For tests: put the screen on a prepared position.
    void setGame(const CheckersGameState& g) { game_ = g; }

    std::string renderBoard() const;

private:
    Cmd handleKey(const std::string& key);
    Cmd handleBotMove();
    Cmd handleSelectOrMove();
    Cmd maybeScheduleBot() const;
    std::vector<CheckersPos> legalDestinationSet() const;

    CheckersGameState game_;
    CheckersBot bot_;
    CheckersColor human_ = CheckersWhite;
    CheckersPos cursor_{5, 0};
    std::optional<CheckersPos> selected_;
};

std::unique_ptr<CheckersModel> NewCheckersModel(int depth);

}  // namespace kb
