#pragma once
// The Go bot: three levels, no look-ahead. Easy plays random legal points; Medium and
// Strong score each legal point by one trial move and pass once nothing good is left.
#include <cstdint>
#include <utility>
#include <vector>

#include "go/go_game.h"
#include "base/random.h"

namespace kb {

enum class GoDifficulty { GoDifficultyEasy = 0, GoDifficultyMedium = 1, GoDifficultyHard = 2 };
inline constexpr GoDifficulty GoDifficultyEasy = GoDifficulty::GoDifficultyEasy;
inline constexpr GoDifficulty GoDifficultyMedium = GoDifficulty::GoDifficultyMedium;
inline constexpr GoDifficulty GoDifficultyHard = GoDifficulty::GoDifficultyHard;

// Easy passes when its uniform draw falls below this.
inline constexpr double goEasyPassChance = 0.04;
// Medium and Strong pass above this occupancy when the best score is below goPassScore.
inline constexpr double goPassOccupancy = 0.5;
inline constexpr double goPassScore = 8;
// Score of a point whose trial move is refused.
inline constexpr double goIllegalScore = -1000;

struct GoBot {
    GoDifficulty Difficulty = GoDifficultyEasy;
};

// The point to play, and false for a pass.
std::pair<GoPos, bool> DecideMove(const GoBot& bot, const GoGameState& game, Rng& rnd);
// DecideMove, then Play or Pass; returns what that operation returns.
Error PlayFullTurn(const GoBot& bot, GoGameState& game, Rng& rnd);

// Every legal point, row-major.
std::vector<GoPos> goLegalMoves(const GoGameState& game);
double goEvaluateMove(const GoGameState& game, GoPos point, GoDifficulty level);
double goFriendlyNeighborBonus(const GoGameState& game, GoPos point);
double goDistanceToCenterBonus(GoPos point, int64_t size);
double goBoardOccupancy(const GoGameState& game);

}  // namespace kb
