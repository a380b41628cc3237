#pragma once
// The chess screen: the human plays White with a cursor, the bot answers as Black.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "core/game_screen.h"
#include "chess/chess_bot.h"
#include "chess/chess_game.h"
#include "tui/fit.h"

namespace kb {

class ChessModel : public BotPacedScreen {
public:
    // Starts from game (a new game normally; any position for tests).
    ChessModel(int64_t depth, ChessGameState game);

    Cmd Init() override;
    std::string View() const override;

    const ChessGameState& game() const { return game_; }
    ChessPos cursor() const { return cursor_; }
    std::optional<ChessPos> selected() const { return selected_; }
    const ChessBot& bot() const { return bot_; }
    // The squares of the last move made by either side (its start and end), none before the first.
    const std::vector<ChessPos>& lastMove() const { return lastMove_; }

private:
    Cmd handleKey(const std::string& key) override;
    Cmd handleBotMove() override;
    // Plays the human's move from the pick to the cursor.
    Cmd moveTo(ChessPos from, ChessPos to);
    Cmd maybeScheduleBot() const;
    bool humanTurn() const { return game_.Turn == human_; }
    std::set<std::pair<int64_t, int64_t>> legalDestinationSet() const;
    std::string renderBoard() const;
    GridBoard boardGrid() const;
    std::string resultLine() const;
    // The move just played (and the result, once the game is over) into the log.
    void logMove(bool human, const std::string& notation);

    ChessGameState game_;
    ChessBot bot_;
    ChessColor human_ = ChessWhite;
    ChessPos cursor_{7, 4};
    std::optional<ChessPos> selected_;
    std::vector<ChessPos> lastMove_;
};

std::unique_ptr<ChessModel> NewChessModel(int depth);

}  // namespace kb
