#pragma once
// The draughts screen: the human (White) against the bot (Black), one step per key or tick.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_screen.h"
#include "checkers/checkers_bot.h"
#include "checkers/checkers_notation.h"
#include "tui/fit.h"

namespace kb {

class CheckersModel : public BotPacedScreen {
public:
    explicit CheckersModel(int64_t depth);

    Cmd Init() override;
    std::string View() const override;

    const CheckersGameState& game() const { return game_; }
    const CheckersBot& bot() const { return bot_; }
    CheckersPos cursor() const { return cursor_; }
    const std::optional<CheckersPos>& selected() const { return selected_; }
    // For tests: put the screen on a prepared position.
    void setGame(const CheckersGameState& g) {
        game_ = g;
        lastMove_.clear();
        notation_.clear();
    }
    // The squares of the last move made by either side: its start, the landing square of each
    // jump of a capture chain and its end; none before the first move.
    const std::vector<CheckersPos>& lastMove() const { return lastMove_; }

    std::string renderBoard() const;
    GridBoard boardGrid() const;

private:
    Cmd handleKey(const std::string& key) override;
    Cmd handleBotMove() override;
    // The step just played into the log, once it completes a move (with the result at the end).
    void logStep(CheckersColor mover, CheckersPos from, CheckersPos to, bool captures);
    // Plays the human's move from the pick to the cursor.
    Cmd moveTo(CheckersPos from, CheckersPos to);
    Cmd maybeScheduleBot() const;
    std::vector<CheckersPos> legalDestinationSet() const;
    // A step from -> to was played; `chained` when it went on with a capture chain.
    void noteStep(bool chained, CheckersPos from, CheckersPos to);

    CheckersGameState game_;
    CheckersNotation notation_;
    CheckersBot bot_;
    CheckersColor human_ = CheckersWhite;
    CheckersPos cursor_{5, 0};
    std::optional<CheckersPos> selected_;
    std::vector<CheckersPos> lastMove_;
};

std::unique_ptr<CheckersModel> NewCheckersModel(int depth);

}  // namespace kb
