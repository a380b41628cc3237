#pragma once
// The chess bot: fixed-depth minimax with alpha-beta, material plus centre evaluation.
#include <cstdint>
#include <optional>
#include <vector>

#include "chess/chess_game.h"

namespace kb {

// The levels (Easy 2, Strong 4) live with the setup screen that offers them.
inline constexpr int64_t defaultChessDepth = 3;

// A decided game scores this much, plus the depth still left when it was found, so that a
// quicker win (and a later loss) is preferred.
inline constexpr int64_t chessWinScore = 1000000;

inline constexpr int64_t chessPieceValue[6] = {100, 320, 330, 500, 900, 0};
constexpr int64_t chessCenterBonus(int64_t row, int64_t col) {
    return 6 - (row > 3 ? row - 3 : 3 - row) - (col > 3 ? col - 3 : 3 - col);
}

struct chessMoveStep {
    ChessPos From;
    ChessPos To;
    bool operator==(const chessMoveStep&) const = default;
};

struct ChessBot {
    int64_t Depth = 0;
};
// The depth a bot searches: its own, or the default when it has none.
inline int64_t chessSearchDepth(const ChessBot& bot) { return bot.Depth <= 0 ? defaultChessDepth : bot.Depth; }

// The bounds of the search window, beyond every score.
inline constexpr int64_t chessMinScore = -2147483648LL;
inline constexpr int64_t chessMaxScore = 2147483647LL;

// What a search decided, with the positions it visited (each scored child counts once).
struct ChessSearchResult {
    chessMoveStep Step;
    bool Found = false;
    int64_t Score = 0;
    int64_t Nodes = 0;
};

std::vector<chessMoveStep> legalChessSteps(const ChessGameState& s, ChessColor color);
// Material and centre from perspective's side; a decided game is 0 or +-chessWinScore.
int64_t evaluateChess(const ChessGameState& s, ChessColor perspective);

// The reference search: a deep copy and the validating Move for every child.
int64_t minimaxChess(const ChessGameState& s, int64_t depth, int64_t alpha, int64_t beta,
                     ChessColor perspective, int64_t* nodes = nullptr);
ChessSearchResult plainChessSearch(const ChessBot& bot, const ChessGameState& s);

// The step the bot plays (the fast search); nothing without a legal step.
std::optional<chessMoveStep> DecideMove(const ChessBot& bot, const ChessGameState& s);
// Decides and plays one whole move on s; no step means nothing happens.
Error PlayFullTurn(const ChessBot& bot, ChessGameState& s);

}  // namespace kb
