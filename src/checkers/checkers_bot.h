#pragma once
// The draughts bot: fixed-depth alpha-beta over the rules engine, deterministic.
#include <cstdint>
#include <vector>

#include "checkers/checkers_game.h"

namespace kb {

inline constexpr int64_t defaultCheckersDepth = 5;
inline constexpr int64_t CheckersDifficultyEasy = 3;
inline constexpr int64_t CheckersDifficultyHard = 8;

// A decided result is worth this much plus the depth still left where it is reached, so a
// nearer win scores higher and a nearer loss lower.
inline constexpr int64_t checkersWinScore = 100000;
inline constexpr int64_t checkersAlphaStart = -2147483648LL;
inline constexpr int64_t checkersBetaStart = 2147483647LL;

struct checkersMoveStep {
    CheckersPos From;
    CheckersPos To;
    bool operator==(const checkersMoveStep&) const = default;
};

// What a search found; nodes counts every position scored by minimax.
struct CheckersDecision {
    checkersMoveStep step;
    bool found = false;
    int64_t score = 0;
    int64_t nodes = 0;
};

struct CheckersBot {
    int64_t Depth = 0;  // 0 or less: defaultCheckersDepth

    // The step the bot plays (fast search).
    CheckersDecision DecideMove(const CheckersGameState& state) const;
    // Plays exactly one step; a chain that must go on is continued by the next call.
    Error PlayFullTurn(CheckersGameState& state) const;
};

int64_t checkersSearchDepth(int64_t depth);

std::vector<checkersMoveStep> legalStepsForColor(const CheckersGameState& state, CheckersColor color);
CheckersGameState cloneCheckers(const CheckersGameState& state);
// Material and advancement; a finished game scores 0 or ±checkersWinScore.
int64_t evaluateCheckers(const CheckersGameState& state, CheckersColor perspective);

// The reference search: copy the position, apply the step through Move, recurse.
// The fast search must agree with it on step, score and node count.
int64_t minimax(const CheckersGameState& state, int64_t depth, int64_t alpha, int64_t beta,
                CheckersColor perspective, int64_t* nodes);
CheckersDecision DecideMovePlain(const CheckersBot& bot, const CheckersGameState& state);

}  // namespace kb
