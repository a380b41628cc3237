#pragma once
// The search the game uses: the same steps in the same order, the same scores and the same
// node count as minimax/DecideMovePlain, on a bitboard copied per node (no allocation). Steps are
// found by shifts and masks, one king's rays by table, all kings' rays at once by a two-lane fill;
// the last ply is scored from the step alone, and a child that provably cannot change its parent's
// result is counted without being searched.
#include <cstdint>

#include "checkers/checkers_bot.h"

namespace kb {

// Bit row*8+col, so ascending bit order is the row-major scan of the board.
struct CheckersFastBoard {
    uint64_t white = 0;
    uint64_t black = 0;
    uint64_t kings = 0;
    int32_t material = 0;  // evaluation for White without a result, kept up to date by fastApply
    int32_t movesSinceCapture = 0;
    int8_t turn = 0;     // CheckersColor as int
    int8_t chain = -1;   // square of ChainPos, -1 when none, 64 when off the board
    int8_t result = 0;   // 0 none, 1 White won, 2 Black won, 3 draw

    bool operator==(const CheckersFastBoard&) const = default;
};

// No member initialisers: step buffers on the stack stay uninitialised.
struct CheckersFastStep {
    uint8_t from;
    uint8_t to;
    uint8_t cap;  // 64: a simple move

    bool operator==(const CheckersFastStep&) const = default;
};

// An upper bound for one side's steps in any position: at most 13 per piece and at most one per
// empty square per piece (at most 663), also with pieces placed off the dark squares.
inline constexpr int checkersMaxSteps = 704;

CheckersFastBoard toFastBoard(const CheckersGameState& state);
// Writes the steps of the side to move in reference order; returns how many.
int fastLegalSteps(const CheckersFastBoard& b, CheckersFastStep* out);
// Applies a step returned by fastLegalSteps, as Move would.
void fastApply(CheckersFastBoard& b, const CheckersFastStep& st);
// Number of step sequences of the given length (each jump of a chain is one step).
int64_t fastPerft(const CheckersFastBoard& b, int depth);

CheckersDecision fastDecideCheckers(const CheckersGameState& state, int64_t depth);

}  // namespace kb
