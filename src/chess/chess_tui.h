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

namespace kb {

class ChessModel : public GameScreen {
public:
    // Starts from game (a new game normally; any position for tests).
    ChessModel(int64_t depth, ChessGameState game);

    Cmd Init() override;
    Cmd Update(const Msg& msg) override;
    std::string View() const override;

    const ChessGameState& game() const { return game_; }
    ChessPos cursor() const { return cursor_; }
    std::optional<ChessPos> selected() const { return selected_; }
    const ChessBot& bot() const { return bot_; }

private:
    Cmd handleKey(const std::string& key);
    Cmd handleBotMove();
    Cmd handleSelectOrMove();
    Cmd maybeScheduleBot() const;
    bool humanTurn() const { return game_.Turn == human_; }
    std::set<std::pair<int64_t, int64_t>> legalDestinationSet() const;
    std::string renderBoard() const;
    std::string resultLine() const;

    ChessGameState game_;
    ChessBot bot_;
    ChessColor human_ = ChessWhite;
    ChessPos cursor_{7, 4};
    std::optional<ChessPos> selected_;
};

std::unique_ptr<ChessModel> NewChessModel(int depth);

}  // namespace kb
